// The Totip slip fed sideways on the four dot-matrix variants and the JET2000: the bytes of the slips
// and of the calibration page against golden dumps, the sequences the slip is made of, the marks in
// their cells, the Corsa+ races picked for each slip, the spacing question and a print stopped.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "slips/mark_spacing.h"
#include "slips/totip_slip_cells.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totip_tris_slip_test_support.h"
#include "tests/tv/test_app.h"

namespace {

struct TVariantCase {
    int model;
    const char* name;
    TPrinterLanguage language;
};
const TVariantCase Variants[] = {
    {2, "lx", TPrinterLanguage::EscP9Pin},
    {3, "lq", TPrinterLanguage::EscP24Pin},
    {4, "bull", TPrinterLanguage::EscPBull},
    {5, "centronics", TPrinterLanguage::EscP9Pin},
};

// Seven columns: a slip of five and one of two.
std::vector<uint8_t> SevenColumns()
{
    return TotipFile({"123456712345", "765432176543", "111111111111", "222222222222", "444444444444", "357135713571",
                      "777777777777"});
}

class TotipHorizontalTest : public ::testing::Test {
protected:
    TTotipTrisPrint totip;
};

TEST_F(TotipHorizontalTest, EveryVariantPrintsItsSlipsAndItsCalibrationPageAsTheGoldenDumpsHoldThem)
{
    for (const TVariantCase& v : Variants) {
        SCOPED_TRACE(v.name);
        for (uint16_t mode : {uint16_t(1), uint16_t(0)}) {
            TScriptedPrint print(7);
            print.AnswerNumber("2");
            TDriverRun run(TGame::Totip, v.model);
            totip.PlusRaces({1, 4, 9, 16}, 3);
            run.Settings.PrintMode = mode;
            ASSERT_TRUE(run.Print(SevenColumns()));
            const TDecodedPrint d = DecodePrinterStream(run.Bytes, v.language);
            EXPECT_TRUE(d.Unknown.empty());
            EXPECT_EQ(d.FormFeeds, mode == 1 ? 2 : 1);
            EXPECT_EQ(CompareWithGoldenDump(d, std::string("totip_horizontal_") + v.name + (mode == 1 ? "_slips" : "_calibration")),
                      "");
            EXPECT_EQ(print.unexpected, 0);
        }
    }
}

TEST_F(TotipHorizontalTest, TheJet2000PrintsAsTheGenericCentronicsPrinter)
{
    std::vector<uint8_t> bytes[2];
    const int models[2] = {5, 14};
    for (int i = 0; i < 2; ++i) {
        TScriptedPrint print(3);
        print.AnswerNumber("0");
        TDriverRun run(TGame::Totip, models[i]);
        totip.PlusRaces({2, 3}, 2);
        ASSERT_TRUE(run.Print(SevenColumns()));
        bytes[i] = run.Bytes;
    }
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST_F(TotipHorizontalTest, TheSequencesOfASlip)
{
    TScriptedPrint print;
    print.AnswerNumber("0");
    TDriverRun run(TGame::Totip, 2);
    totip.PlusRaces({5, 6}, 2);
    run.Settings.LeftOffset = "2";
    run.Settings.TopOffset = "300";
    ASSERT_TRUE(run.Print(TotipFile({"111111111111", "222222222222", "444444444444"})));
    const std::string t = run.Text();
    const std::string setUp = std::string("\x1B@\x1B!\0\x1B:\0\0\0\x1B&\0<<\x8B", 16) + std::string(11, '\xFF');
    // a top offset above 255 in two moves; the heading half a line (21 div 2) above the boxes
    const std::string top = "\x1B%\x01\x1B\x33\xFF\r\n\x1B\x33\x2D\r\n\x1B\x33\x15  \x0FPROVA/1/300\x12\r\n\x1B\x33\x0A\r\n\x1B\x33\x15";
    ASSERT_EQ(t.substr(0, setUp.size() + top.size()), setUp + top);
    // spacing 0: every cell followed by ESC Y 00h 00h alone; three columns: 9 cells and no middle gap
    const std::string gap("\x1BY\0\0", 4);
    const std::string line1 = "  <" + gap + " " + gap + " " + gap + " " + gap + "<" + gap + " " + gap + " " + gap + " " + gap +
                              "<" + gap + "\r\n";
    EXPECT_EQ(t.substr(setUp.size() + top.size(), line1.size()), line1);
    // lines 8 and 11 end two steps short (21 - 2 = 19)
    const std::string shorter = "\x1B\x33\x13\r\n\x1B\x33\x15";
    size_t at = 0;
    int shorterLines = 0;
    while ((at = t.find(shorter, at)) != std::string::npos) ++shorterLines, at += shorter.size();
    EXPECT_EQ(shorterLines, 2);
    // the Corsa+ line: 24 places, races 5 and 6 in cells 13 and 14, after the gap behind cell 12
    const std::string mid("\x1BY\x02\0\0\0", 6);
    std::string plus = "  ";
    for (int cell = 1; cell <= 24; ++cell) {
        plus += (cell == 13 || cell == 14 ? "<" : " ") + gap;
        if (cell == 12) plus += mid;
    }
    plus += "\r\n\x0C\x1B%";
    EXPECT_NE(t.find(plus), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 4), "\x0C\x1B%" + std::string(1, '\0'));
}

// The cells marked on slip page `page` of a print on the LX/FX, as (line, cell): lines 1..12 the
// boxes, 13 the Corsa+ line; cells 1..24 across.
std::set<std::pair<int, int>> MarksOnLX(const TDecodedPrint& d, int page, int left, int top, int pitch, int spacing)
{
    TGridGeometry g;
    int64_t y = Units(top + pitch + pitch / 2, 216);
    for (int line = 1; line <= 13; ++line) {
        g.LineYs.push_back(y);
        y += Units(line == 8 || line == 11 ? pitch - 2 : pitch, 216);
    }
    g.X0 = Units(left, 10);
    g.Pitch = Units(1, 10) + Units(spacing, 120);
    g.GapAfter = 12;
    g.Gap = Units(2, 120);
    return MarkedCells(d, page, '<', g);
}

TEST_F(TotipHorizontalTest, TheMarksLandInTheCellsOfTheirBoxesAndRaces)
{
    TScriptedPrint print;
    print.AnswerNumber("4");
    TDriverRun run(TGame::Totip, 2);
    // races 4 and 11 offered and both played: the Corsa+ boxes 4 and 11, cells 12 and 19
    totip.PlusRaces({4, 11}, 2);
    run.Settings.LeftOffset = "3";
    const std::vector<std::string> columns = {"124000000000", "000356000000", "000000700000", "000000000421", "100000000001"};
    // boxes not played are left empty: the file holds them as 0
    ASSERT_TRUE(run.Print(TotipFile(columns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    std::set<std::pair<int, int>> expected;
    for (size_t c = 0; c < columns.size(); ++c)
        for (int box = 1; box <= 12; ++box)
            for (int sign = 0; sign < 3; ++sign)
                if ((columns[c][size_t(box - 1)] - '0') >> sign & 1) expected.insert({box, int(3 * c) + sign + 1});
    expected.insert({13, 12});
    expected.insert({13, 19});
    EXPECT_EQ(MarksOnLX(d, 0, 3, 135, 21, 4), expected);
}

TEST_F(TotipHorizontalTest, TheGenericPrinterDrawsTheWholeSlipAsBitImages)
{
    TScriptedPrint print;
    print.AnswerNumber("9");
    TDriverRun run(TGame::Totip, 5);
    totip.PlusRaces({1}, 0);
    ASSERT_TRUE(run.Print(TotipFile({"400000000000", "010000000000"})));
    const std::string t = run.Text();
    // the set-up, no select; every line an image of 170 columns whatever the columns of the slip
    EXPECT_EQ(t.substr(0, 3), "\x1B@\x12");
    const std::string image = std::string(10, ' ') + "\x1BK\xAA" + std::string(1, '\0');
    const std::string marked("\0\xFF\xFF\xFF\xFF\xFF\0", 7), empty(7, '\0');
    // box 1: sign 2 of column 1, nothing in column 2
    std::string line1 = image + empty + empty + marked;
    for (int i = 0; i < 9; ++i) line1 += empty;
    line1 += std::string(2, '\0');
    for (int i = 0; i < 12; ++i) line1 += empty;
    EXPECT_NE(t.find(line1 + "\r\n"), std::string::npos);
    size_t images = 0;
    for (size_t at = 0; (at = t.find(image, at)) != std::string::npos; at += image.size()) {
        ++images;
        ASSERT_GE(t.size(), at + image.size() + 170);
    }
    EXPECT_EQ(images, 13u);
    // no Corsa+ race played: the last line is empty
    std::string plusLine = image;
    for (int i = 0; i < 12; ++i) plusLine += empty;
    plusLine += std::string(2, '\0');
    for (int i = 0; i < 12; ++i) plusLine += empty;
    EXPECT_NE(t.find(plusLine + "\r\n\x0C"), std::string::npos);
    EXPECT_EQ(t.back(), '\x0C');
}

TEST_F(TotipHorizontalTest, EachSlipGetsItsOwnPickOfTheRacesOffered)
{
    TScriptedPrint print(99);
    print.AnswerNumber("1");
    TDriverRun run(TGame::Totip, 2);
    totip.PlusRaces({2, 5, 9}, 2);
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(SimpleTotipFile(12)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    std::set<std::set<int>> picks;
    for (int page = 0; page < 12; ++page) {
        std::set<int> races;
        for (const auto& [line, cell] : MarksOnLX(d, page, 10, 135, 21, 1))
            if (line == 13) races.insert(cell - 8);
        EXPECT_EQ(races.size(), 2u);
        for (int r : races) EXPECT_TRUE(r == 2 || r == 5 || r == 9) << r;
        picks.insert(races);
    }
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(TotipHorizontalTest, APrintStoppedStillGivesThePrinterItsOwnCharactersBack)
{
    TTestScreen screen;
    screen.driver.PushKey(kbEsc);
    TScriptedPrint print;
    print.AnswerNumber("0");
    TDriverRun run(TGame::Totip, 2);
    ASSERT_TRUE(run.Print(SevenColumns()));
    EXPECT_EQ(SlipPrint().PrintStopState, psStopped);
    const std::string t = run.Text();
    // the set-up, the select and the deselect: no slip
    EXPECT_EQ(t.substr(t.size() - 6), std::string("\x1B%\x01\x1B%\0", 6));
    EXPECT_EQ(t.find('\x0C'), std::string::npos);
}

}  // namespace
