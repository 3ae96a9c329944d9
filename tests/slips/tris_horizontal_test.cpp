// The Tris slip fed sideways on the four dot-matrix variants and the JET2000: the bytes of the slips
// and of the calibration page against golden dumps, each ticket's bet and horses in their cells,
// the rows of the bit-image printer, and a print stopped.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

// Three tickets: a slip of two and one of one.
std::vector<uint8_t> ThreeTickets()
{
    return TrisFile({{1, 1, {{7}, {12}, {25}}}, {40, 6, {{1, 2}, {3, 20}, {10, 21, 30}}}, {120, 2, {{15, 16}, {5}, {29}}}});
}

class TrisHorizontalTest : public ::testing::Test {
protected:
    TTotipTrisPrint tris;
};

TEST_F(TrisHorizontalTest, EveryVariantPrintsItsSlipsAndItsCalibrationPageAsTheGoldenDumpsHoldThem)
{
    for (const TVariantCase& v : Variants) {
        SCOPED_TRACE(v.name);
        for (uint16_t mode : {uint16_t(1), uint16_t(0)}) {
            TScriptedPrint print;
            print.AnswerNumber("2");
            TDriverRun run(TGame::Tris, v.model);
            run.Settings.ColumnsPerSlip = "2";
            run.Settings.PrintMode = mode;
            ASSERT_TRUE(run.Print(ThreeTickets()));
            const TDecodedPrint d = DecodePrinterStream(run.Bytes, v.language);
            EXPECT_TRUE(d.Unknown.empty());
            EXPECT_EQ(d.FormFeeds, mode == 1 ? 2 : 1);
            EXPECT_EQ(CompareWithGoldenDump(d, std::string("tris_horizontal_") + v.name + (mode == 1 ? "_slips" : "_calibration")),
                      "");
            EXPECT_EQ(print.unexpected, 0);
        }
    }
    // the JET2000 is the generic printer
    std::vector<uint8_t> bytes[2];
    const int models[2] = {5, 14};
    for (int i = 0; i < 2; ++i) {
        TScriptedPrint print;
        print.AnswerNumber("0");
        TDriverRun run(TGame::Tris, models[i]);
        run.Settings.ColumnsPerSlip = "2";
        ASSERT_TRUE(run.Print(ThreeTickets()));
        bytes[i] = run.Bytes;
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

// The cells marked on the LX/FX as (row, cell): rows 1..10, cells 1..11 of ticket 1, 12..22 of
// ticket 2 ...
std::set<std::pair<int, int>> MarksOnLX(const TDecodedPrint& d, int page, int left, int top, int pitch, int spacing)
{
    TGridGeometry g;
    int64_t y = Units(top + pitch + pitch / 2, 216);
    for (int row = 1; row <= 10; ++row) {
        g.LineYs.push_back(y);
        y += Units(row == 8 ? pitch - 2 : pitch, 216);
    }
    g.X0 = Units(left, 10);
    g.Pitch = Units(1, 10) + Units(spacing, 120);
    return MarkedCells(d, page, '<', g);
}

TEST_F(TrisHorizontalTest, EachTicketsBetAndHorsesLandInTheirCells)
{
    TScriptedPrint print;
    print.AnswerNumber("3");
    TDriverRun run(TGame::Tris, 2);
    run.Settings.ColumnsPerSlip = "3";
    run.Settings.LeftOffset = "5";
    // a "T3" with 7 first, 12 second, 25 third; a "P2" (code 30); codes 0 and 136 mark no bet
    ASSERT_TRUE(run.Print(TrisFile({{1, 1, {{7}, {12}, {25}}}, {30, 1, {{}, {}, {1}}}, {0, 1, {{}, {}, {}}}})));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    const std::set<std::pair<int, int>> expected = {
        {9, 1},        // the T3 box of ticket 1
        {4, 1 + 1},    // placing 1, horse 7 = 11 - 4: row 4, first horse cell
        {9, 1 + 5},    // placing 2, horse 12 = 21 - 9: row 9, second cell of the placing
        {6, 1 + 9},    // placing 3, horse 25 = 31 - 6: row 6, third cell
        {5, 12},       // the P2 box of ticket 2
        {10, 12 + 7},  // its horse 1 for third place: row 10, first cell of placing 3
    };
    EXPECT_EQ(MarksOnLX(d, 0, 5, 135, 21, 3), expected);
    EXPECT_NE(run.Text().find("  \x0FPROVA/1/600\x12") , std::string::npos);
}

TEST_F(TrisHorizontalTest, TheSequencesOfASlip)
{
    TScriptedPrint print;
    print.AnswerNumber("0");
    TDriverRun run(TGame::Tris, 3);
    run.Settings.TopOffset = "300";
    run.Settings.LeftOffset = "7";
    ASSERT_TRUE(run.Print(TrisFile({{136, 1, {{}, {}, {}}}})));
    const std::string t = run.Text();
    // the 24-pin set-up, its select, the top in two moves, the heading half a line above the rows
    const std::string download = std::string("\x1B&\0<<\0\x0C\0", 8);
    ASSERT_NE(t.find(download), std::string::npos);
    const std::string top = "\x1B%\x01\x1B\x33\xFF\r\n\x1B\x33\x2D\r\n\x1B\x33\x15" + std::string("\x1B$\x07\0", 4) +
                            "\x0FPROVA/1/200\x12\r\n\x1B\x33\x0A\r\n\x1B\x33\x15";
    EXPECT_NE(t.find(top), std::string::npos);
    // spacing 0: each of the 11 cells a blank and ESC Y 00h 00h (a code above 135 marks no bet)
    std::string row = std::string("\x1B$\x07\0", 4);
    for (int cell = 0; cell < 11; ++cell) row += std::string(" \x1BY\0\0", 5);
    EXPECT_NE(t.find(row + "\r\n"), std::string::npos);
    // row 8 two steps short; the end
    EXPECT_NE(t.find(row + "\x1B\x33\x13\r\n\x1B\x33\x15" + row + "\r\n" + row + "\r\n\x0C"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 6), std::string("\r\n\x0C\x1B%\0", 6));
}

TEST_F(TrisHorizontalTest, TheBitImagePrinterDrawsTwoTicketsARow)
{
    TScriptedPrint print;
    print.AnswerNumber("0");
    TDriverRun run(TGame::Tris, 5);
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(TrisFile({{1, 1, {{10}, {}, {}}}})));
    const std::string t = run.Text();
    EXPECT_EQ(t.substr(0, 3), "\x1B@\x12");
    // row 1: the bet cell empty, horse 10 first: 77 + 2 + 77 columns, the second ticket empty
    const std::string marked("\0\xFF\xFF\xFF\xFF\xFF\0", 7), empty(7, '\0');
    std::string row1 = std::string(10, ' ') + "\x1BK\x9C" + std::string(1, '\0') + empty + marked;
    for (int i = 0; i < 9; ++i) row1 += empty;
    row1 += std::string(2, '\0');
    for (int i = 0; i < 11; ++i) row1 += empty;
    EXPECT_NE(t.find(row1 + "\r\n"), std::string::npos);
    EXPECT_EQ(t.back(), '\x0C');
}

TEST_F(TrisHorizontalTest, APrintStoppedSendsNoDeselectNorFormFeed)
{
    TTestScreen screen;
    screen.driver.PushKey(kbEsc);
    TScriptedPrint print;
    print.AnswerNumber("0");
    TDriverRun run(TGame::Tris, 2);
    ASSERT_TRUE(run.Print(ThreeTickets()));
    EXPECT_EQ(SlipPrint().PrintStopState, psStopped);
    const std::string t = run.Text();
    EXPECT_EQ(t.substr(t.size() - 3), "\x1B%\x01");
}

}  // namespace
