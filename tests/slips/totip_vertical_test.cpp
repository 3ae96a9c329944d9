// The Totip slip fed lengthwise: the dot-matrix variants, the Canon BJ and the HP printers against
// golden dumps, the marks of a slip in their cells, the lines of the columns a slip lacks, the gap
// between boxes 7 and 6, the Canon's heading down the side and the HP's pitches and summary page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/run_records.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totip_tris_slip_test_support.h"

namespace {

struct TModelCase {
    int model;
    const char* name;
    TPrinterLanguage language;
};
const TModelCase Models[] = {
    {6, "vertical_lx", TPrinterLanguage::EscP9Pin},
    {7, "vertical_lq", TPrinterLanguage::EscP24Pin},
    {8, "vertical_bull", TPrinterLanguage::EscPBull},
    {9, "vertical_centronics", TPrinterLanguage::EscP9Pin},
    {1, "canon", TPrinterLanguage::EscP24Pin},
    {12, "hp_vertical", TPrinterLanguage::Pcl},
};

// Seven columns: a slip of five and one of two.
std::vector<uint8_t> SevenColumns()
{
    return TotipFile({"123456712345", "765432176543", "111111111111", "222222222222", "444444444444", "357135713571",
                      "777777777777"});
}

class TotipVerticalTest : public ::testing::Test {
protected:
    TTotipTrisPrint totip;
};

TEST_F(TotipVerticalTest, EveryModelPrintsItsSlipsAndItsCalibrationPageAsTheGoldenDumpsHoldThem)
{
    for (const TModelCase& m : Models) {
        SCOPED_TRACE(m.name);
        for (uint16_t mode : {uint16_t(1), uint16_t(0)}) {
            TScriptedPrint print(11);
            TDriverRun run(TGame::Totip, m.model);
            totip.PlusRaces({1, 4, 9, 16}, 3);
            run.Settings.PrintMode = mode;
            ASSERT_TRUE(run.Print(SevenColumns()));
            const TDecodedPrint d = DecodePrinterStream(run.Bytes, m.language);
            EXPECT_TRUE(d.Unknown.empty());
            // the HP adds its summary page after the whole file
            EXPECT_EQ(d.FormFeeds, mode == 0 ? 1 : m.model == 12 ? 3 : 2);
            EXPECT_EQ(CompareWithGoldenDump(d, std::string("totip_") + m.name + (mode == 1 ? "_slips" : "_calibration")), "");
            EXPECT_EQ(print.unexpected, 0);
        }
    }
}

// The marks of slip page `page` on the LX/FX as (line, cell): lines 1..24 (column c sign s on line
// 3 (c - 1) + s), cell 1 the Corsa+ box, cells 2..13 the boxes 12 down to 1.
std::set<std::pair<int, int>> MarksOnVerticalLX(const TDecodedPrint& d, int page, int left, int top, int pitch)
{
    TGridGeometry g;
    int64_t y = Units(top, 216);
    for (int line = 1; line <= 24; ++line) {
        g.LineYs.push_back(y);
        y += Units(line == 9 || line == 18 ? pitch + 3 : pitch, 216);
    }
    g.X0 = Units(left, 10);
    g.Pitch = Units(2, 10);
    // the blank after box 7 is a gap of five 1/60 inch
    g.GapAfter = 7;
    g.Gap = Units(5, 60) - Units(1, 10);
    return MarkedCells(d, page, '>', g);
}

TEST_F(TotipVerticalTest, ASlipOfTwoColumnsMarksItsBoxesAndTheCorsaPlusBoxesOfEveryLine)
{
    TScriptedPrint print;
    TDriverRun run(TGame::Totip, 6);
    totip.PlusRaces({1, 16}, 2);
    run.Settings.LeftOffset = "4";
    const std::vector<std::string> columns = {"100000000007", "020000000500"};
    ASSERT_TRUE(run.Print(TotipFile(columns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    std::set<std::pair<int, int>> expected;
    for (size_t c = 0; c < columns.size(); ++c)
        for (int box = 1; box <= 12; ++box)
            for (int sign = 0; sign < 3; ++sign)
                if ((columns[c][size_t(box - 1)] - '0') >> sign & 1) expected.insert({int(3 * c) + sign + 1, 14 - box});
    // Corsa+ races 1 and 16 on lines 9 and 24
    expected.insert({9, 1});
    expected.insert({24, 1});
    EXPECT_EQ(MarksOnVerticalLX(d, 0, 4, 135, 21), expected);

    // lines 7..24 carry the Corsa+ cell only; the feeds after columns 3 and 6 are still longer
    const std::string t = run.Text();
    const std::string longer = "\x1B\x33\x18\r\n\x1B\x33\x15";
    EXPECT_NE(t.find("    > " + longer), std::string::npos);  // line 9, race 1
    EXPECT_NE(t.find("      " + longer), std::string::npos);  // line 18
    EXPECT_NE(t.find("    > \r\n\r\n    \x0FPROVA/1/500\x12\r\n\x0C"), std::string::npos);  // line 24, the heading
    // line 1: the empty Corsa+ cell, box 12 marked ... box 7, the gap of five graphic columns, ... box 1
    const std::string line1 = "    " + std::string("  ") + "> " + "        " + " " + std::string("\x1BK\x05\0\0\0\0\0\0", 9) +
                              "          " + "> " + "\r\n";
    EXPECT_NE(t.find(line1), std::string::npos);
}

TEST_F(TotipVerticalTest, TheCanonPrintsTheHeadingDownTheRightSide)
{
    TScriptedPrint print;
    TDriverRun run(TGame::Totip, 1);
    totip.PlusRaces({2, 3}, 2);
    run.Settings.LeftOffset = "7";
    ASSERT_TRUE(run.Print(TotipFile({"111111111111", "222222222222", "444444444444"})));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    // PROVA/1/300 and blanks: the marks of the lines the rest
    std::string down;
    for (const auto& [y, text] : d.TextLines(0)) down += text.back();
    EXPECT_EQ(down.substr(0, 11), "PROVA/1/300");
    // a line of a column beyond the slip: the Corsa+ cell, the gap, twelve blanks, the heading's place
    const std::string t = run.Text();
    EXPECT_NE(t.find(std::string("\x1B$\x07\0 \x1BY\x05\0\0\0\0\0\0", 14) + std::string(12, ' ') + " \r\n"), std::string::npos);
    // after the third line of columns 2, 4 and 6 two steps more
    EXPECT_EQ(std::count(t.begin(), t.end(), '\x17'), 3);
}

TEST_F(TotipVerticalTest, TheCanonCutsAHeadingLongerThanTheSlipAt24Characters)
{
    // slip 10 of 8 columns of every sign at the dearest price, the Corsa+ on 7 races:
    // SISTEMAD/10/2925506177496 is 25 characters long
    TTotipTrisPrint dear(32767);
    TScriptedPrint print;
    TDriverRun run(TGame::Totip, 1);
    dear.PlusRaces({1, 2, 3, 4, 5, 6, 7}, 7);
    run.Settings.ColumnsPerSlip = "8";
    run.Settings.FirstSlip = "10";
    run.Settings.LastSlip = "10";
    ASSERT_TRUE(run.Print(TotipFile(std::vector<std::string>(80, "777777777777")), "SISTEMADIPROVA"));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    std::string down;
    for (const auto& [y, text] : d.TextLines(0)) down += text.back();
    EXPECT_EQ(down, "SISTEMAD/10/292550617749");
}

TEST_F(TotipVerticalTest, TheHPPitchesAndItsSummaryPageAfterTheWholeFile)
{
    TScriptedPrint print;
    TDriverRun run(TGame::Totip, 12);
    totip.PlusRaces({2, 3}, 2);
    run.Settings.RowPitch = "24";
    run.Settings.TopOffset = "150";
    run.Settings.LeftOffset = "60";
    // the user's heading: three lines of the run records
    const auto savedUser = RunRecords().UserData;
    RunRecords().UserData.fill(0);
    const std::string user[3] = {"RICEVITORIA 12", "VIA ROMA 1", "CITTA"};
    for (size_t i = 0; i < 3; ++i) {
        RunRecords().UserData[i * 39] = uint8_t(user[i].size());
        std::copy(user[i].begin(), user[i].end(), RunRecords().UserData.begin() + long(i * 39 + 1));
    }
    ASSERT_TRUE(run.Print(TotipFile({"123456712345", "111111111111"})));
    RunRecords().UserData = savedUser;
    const std::string t = run.Text();
    EXPECT_EQ(t.substr(0, 36), "\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T\x1B&l24C\x1B&k12H\x1B*p150Y");
    // VMI 23 after the third line of each column, 24 elsewhere: seven times on the slip
    const std::string between = "\x1B&l23C\r\n\x1B&l24C";
    size_t steps = 0;
    for (size_t at = 0; (at = t.find(between, at)) != std::string::npos; at += between.size()) ++steps;
    EXPECT_EQ(steps, 7u);
    // boxes 8 and 7 at the narrower pitch
    EXPECT_NE(t.find("\x1B*p60X  \xDC   \xDC   \x1B&k11H\xDC \xDC \x1B&k12H  \xDC   \xDC   \xDC \r\n"), std::string::npos);
    const TDecodedPrint d = DecodePrinterStream(t, TPrinterLanguage::Pcl);
    EXPECT_TRUE(d.Unknown.empty());
    ASSERT_EQ(d.FormFeeds, 2);
    std::vector<std::string> summary;
    for (const auto& [y, text] : d.TextLines(1)) summary.push_back(text);
    const std::vector<std::string> expected = {"RICEVITORIA 12", "VIA ROMA 1", "CITTA", "Velmar v.4.6",
                                               "Velmar - sistemi e schedine", "Assistenza: vedi la guida del programma (F1)",
                                               "Sistema: PROVA", "8 DOPPIE E 2 TRIPLE", "Schedine: 1", "Costo: L.9700"};
    EXPECT_EQ(summary, expected);
    const std::string end = "\x1B*p60XCosto: L.9700\r\n\x0C";
    EXPECT_EQ(t.substr(t.size() - end.size()), end);
}

}  // namespace
