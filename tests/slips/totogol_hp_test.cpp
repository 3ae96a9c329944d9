// The Totogol slips on the HP printers: both drivers against their golden dumps, the pitches of the
// lengthwise line, the feeds of the missing columns, the rows across, the marks in their cells and a
// batch of receipts across.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "slips/slip_print_state.h"
#include "tests/slips/totogol_slip_test_support.h"

namespace {

constexpr int HPVertical = 12;
constexpr int HPHorizontal = 13;

class TotogolHP : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotogolPrintWorld world;
};

TEST_F(TotogolHP, BothDriversAgainstTheirGoldenDumps)
{
    world.Receipt("SISTEMA RIDOTTO", "3 9");
    const std::vector<uint8_t> file = TotogolFile({Boxes(3, 8, 4), Boxes(1, 10), Boxes(17, 9), Boxes(20, 13)});
    for (int model : {HPVertical, HPHorizontal}) {
        TDriverRun run(TGame::Totogol, model);
        run.Settings.ColumnsPerSlip = "3";
        run.Settings.LeftOffset = "150";
        run.Settings.TopOffset = "300";
        run.Settings.RowPitch = "8";
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::Pcl);
        const std::string golden = model == HPVertical ? "totogol_hp_vertical" : "totogol_hp_horizontal";
        EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
        EXPECT_TRUE(d.Unknown.empty()) << golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotogolHP, TheLengthwiseLineChangesPitchOverTheGaps)
{
    TDriverRun run(TGame::Totogol, HPVertical);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.LeftOffset = "150";
    run.Settings.RowPitch = "8";
    ASSERT_TRUE(run.Print(TotogolFile({{4, 20, 21, 22, 23, 24, 25, 26}})));
    const std::string t = run.Text();
    // box 4 is the thirteenth cell from the left, after the pitch 10 of box 11
    const std::string p9 = Esc + "&k9H", p10 = Esc + "&k10H";
    const std::string first = Esc + "*p150X" + p10 + "      " + p9 + "    " + p10 + "      " + p9 + "  " + p10 +
                              "      " + "\xDC " + p9 + "    " + p10 + "  " + CrLf;
    EXPECT_NE(t.find(first), std::string::npos);
    // one column: the five missing ones feed 1, 2, 1, 2, 1 steps more than the pitch
    const std::string vmi8 = Esc + "&l8C";
    std::string missing;
    for (int c = 2; c <= 6; ++c) missing += CrLf + Esc + "&l" + (c % 2 == 1 ? "10" : "9") + "C" + CrLf + vmi8;
    EXPECT_NE(t.find(missing + "\x0C"), std::string::npos);
}

TEST_F(TotogolHP, ARowAcrossHoldsTwoCellsAColumn)
{
    TDriverRun run(TGame::Totogol, HPHorizontal);
    run.Settings.ColumnsPerSlip = "3";
    run.Settings.LeftOffset = "150";
    run.Settings.RowPitch = "8";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), Boxes(17, 8), {2, 3, 5, 6, 7, 9, 10, 11}})));
    const std::string t = run.Text();
    // row 1: column 1 box 1, column 2 box 17, column 3 nothing; row 4 ends with the wider feed
    const std::string row1 = Esc + "*p150X" + Esc + "&k11H" + "\xDC " + "  " + "  " + "\xDC " + "  " + "  " + Esc +
                             "&k10H" + CrLf;
    EXPECT_NE(t.find(row1), std::string::npos);
    const std::string row4 = Esc + "*p150X" + Esc + "&k11H" + "\xDC " + "  " + "  " + "\xDC " + "  " + "  " + Esc +
                             "&k10H" + Esc + "&l9C" + CrLf + Esc + "&l8C";
    EXPECT_NE(t.find(row4), std::string::npos);
}

TEST_F(TotogolHP, TheMarksLandInTheirCells)
{
    // the calibration page across marks every cell of six columns; a slip's box 1 of column 1 is its
    // first cell, box 17 of column 2 the fourth, and the row of box i is the calibration's row i
    TDriverRun run(TGame::Totogol, HPHorizontal);
    run.Settings.ColumnsPerSlip = "2";
    const std::vector<uint8_t> file = TotogolFile({{1, 2, 3, 4, 5, 6, 7, 16}, {17, 18, 19, 20, 21, 22, 23, 32}});
    const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::Pcl);
    std::map<int64_t, std::vector<int64_t>> cal, slip;
    for (const TPrintedGlyph& g : d.GlyphsOn(0))
        if (g.Char == 0xDC) cal[g.Y].push_back(g.X);
    for (const TPrintedGlyph& g : d.GlyphsOn(1))
        if (g.Char == 0xDC) slip[g.Y].push_back(g.X);
    ASSERT_EQ(cal.size(), 16u);
    ASSERT_EQ(slip.size(), 8u);
    const std::vector<int64_t> row1 = cal.begin()->second;
    ASSERT_EQ(row1.size(), 12u);
    // rows 1..7 and 16: box i of column 1 in the first cell, box i + 16 of column 2 in the fourth
    auto it = slip.begin();
    EXPECT_EQ(it->second, (std::vector<int64_t>{row1[0], row1[3]}));
    EXPECT_EQ(it->first, cal.begin()->first);
    const auto last = std::prev(slip.end());
    EXPECT_EQ(last->second, (std::vector<int64_t>{row1[0], row1[3]}));
    EXPECT_EQ(last->first, std::prev(cal.end())->first);
}

TEST_F(TotogolHP, ABatchOfReceiptsAcrossPrintsOnlyTheReceipt)
{
    world.Receipt("SISTEMA RIDOTTO", " ");
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    TDriverRun run(TGame::Totogol, HPHorizontal);
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 9), Boxes(20, 8)})));
    const std::string t = run.Text();
    EXPECT_EQ(t.find(" di "), std::string::npos);
    EXPECT_NE(t.find("PROVA/2 SCH/10000 \x9C/" + CrLf + "\x0C"), std::string::npos);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 10000);
    SlipPrint().ReceiptsOnly = false;
    SlipPrint().FirstReceiptPending = false;
}

}  // namespace
