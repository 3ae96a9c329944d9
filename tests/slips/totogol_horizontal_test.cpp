// The Totogol slips on the dot-matrix printers taking the slip across: every variant against its
// golden dump, the two cells of a column in a row, the padded images, the JET2000's heading and text
// receipt, the receipt's shorter top move and the marks in the cells of the calibration page.
#include <gtest/gtest.h>

#include <map>

#include "slips/slip_print_state.h"
#include "tests/slips/totogol_slip_test_support.h"

namespace {

constexpr int HorizontalModel[6] = {0, 2, 3, 4, 5, 14};
constexpr TPrinterLanguage HorizontalLanguage[6] = {TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin,
                                                    TPrinterLanguage::EscP24Pin, TPrinterLanguage::EscPBull24Pin,
                                                    TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin};

class TotogolHorizontal : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotogolPrintWorld world;
};

TEST_F(TotogolHorizontal, EveryVariantAgainstItsGoldenDump)
{
    world.Receipt("SISTEMA RIDOTTO", "3 9");
    const std::vector<uint8_t> file = TotogolFile({Boxes(3, 8, 4), Boxes(1, 10), Boxes(17, 9), Boxes(20, 13)});
    for (int variant = 1; variant <= 5; ++variant) {
        TDriverRun run(TGame::Totogol, HorizontalModel[variant]);
        run.Settings.ColumnsPerSlip = "3";
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), HorizontalLanguage[variant]);
        const std::string golden = "totogol_horizontal_" + std::to_string(variant);
        EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
        EXPECT_TRUE(d.Unknown.empty()) << golden;
        EXPECT_TRUE(StrayControls(d).empty()) << golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotogolHorizontal, ARowMarksBoxIAndBoxIPlus16OfEachColumn)
{
    // boxes 3, 7, 11, 15, 19, 23, 27, 31: rows 3, 7, 11 and 15 mark both cells, the others none
    TDriverRun run(TGame::Totogol, HorizontalModel[1]);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.LeftOffset = "2";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(3, 8, 4)})));
    const std::string t = run.Text();
    const std::string on = ">" + Esc + "!" + B({1}) + " " + Esc + "!" + B({0});
    const std::string off = " " + Esc + "!" + B({1}) + " " + Esc + "!" + B({0});
    std::string rows;
    for (int i = 1; i <= 16; ++i) rows += "  " + (i % 4 == 3 ? on + on : off + off) + CrLf;
    EXPECT_NE(t.find(B({0x12}) + CrLf + rows + "\x0C"), std::string::npos);
}

TEST_F(TotogolHorizontal, TheImagesArePaddedToSixColumns)
{
    // two columns: four cells of theirs and eight empty ones, 132 graphic bytes
    TDriverRun run(TGame::Totogol, HorizontalModel[4]);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "0";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), Boxes(17, 8)})));
    const std::string mark = std::string(6, '\xFF') + std::string(5, '\0'), empty(11, '\0');
    const std::string row1 = Esc + "K" + B({0x84, 0}) + mark + empty + empty + mark + std::string(8 * 11, '\0') + CrLf;
    EXPECT_NE(run.Text().find(row1), std::string::npos);
}

TEST_F(TotogolHorizontal, TheJet2000PrintsItsHeadingUnderTheRows)
{
    world.Receipt("SISTEMA RIDOTTO", " ");
    TDriverRun run(TGame::Totogol, HorizontalModel[5]);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.LeftOffset = "1";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 9)})));
    const std::string t = run.Text();
    // no heading at the top of the slip: the top move, then DC2 and the rows
    EXPECT_NE(t.find(Esc + "3" + B({21}) + B({0x12}) + CrLf + " " + Esc + "K"), std::string::npos);
    EXPECT_NE(t.find(" " + Esc + "!)" + "9000" + Esc + "!" + B({0}) + "/PROVA/1" + B({0x12}) + "\x0C"),
              std::string::npos);
    // the text receipt, the cost padded to 20 places, no fixed matches
    const std::string p = Esc + "!" + B({0}) + B({0x12}) + " " + Esc + "!8";
    EXPECT_NE(t.find(p + "9000 LIRE           " + CrLf + p + "9 PARTITE" + CrLf), std::string::npos);
    EXPECT_NE(t.find(p + " 1  2  3  4  5  6 " + CrLf + p + " 7  8  9 " + CrLf + p + CrLf + p + CrLf + p + CrLf + p +
                     CrLf + CrLf + p + "Velmar v. 4.8 "),
              std::string::npos);
}

TEST_F(TotogolHorizontal, TheReceiptMovesThreeRowsLessUnlessThatIsTooMuch)
{
    struct TCase {
        const char* top;
        const char* pitch;
        int receiptTop;
    } cases[] = {{"100", "40", 0}, {"135", "21", 72}, {"300", "10", 270}};
    for (const TCase& c : cases) {
        TDriverRun run(TGame::Totogol, HorizontalModel[1]);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.TopOffset = c.top;
        run.Settings.RowPitch = c.pitch;
        ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8)})));
        const std::string t = run.Text();
        const uint8_t pitch = uint8_t(std::stoi(c.pitch));
        const std::string move = c.receiptTop > 255 ? Esc + "3" + B({255}) + CrLf + Esc + "3" + B({c.receiptTop - 255}) + CrLf
                                                    : Esc + "3" + B({c.receiptTop}) + CrLf;
        EXPECT_NE(t.find("\x0C" + Esc + "%" + B({0}) + move + Esc + "3" + B({pitch}) + "          \x0F\x0E" + "PROVA/1 SCH/1000 \x9C/"),
                  std::string::npos)
            << c.top;
    }
}

TEST_F(TotogolHorizontal, TheMarksLandInTheCellsOfTheCalibrationPage)
{
    for (int variant : {1, 2, 3}) {
        TDriverRun run(TGame::Totogol, HorizontalModel[variant]);
        run.Settings.ColumnsPerSlip = "2";
        const TDecodedPrint d = DecodePrinterStream(
            CalibrationAndSlips(run, TotogolFile({Boxes(1, 8), {2, 17, 18, 19, 20, 21, 22, 32}})), HorizontalLanguage[variant]);
        std::map<int64_t, std::vector<int64_t>> cal, slip;
        for (const TPrintedGlyph& g : d.GlyphsOn(0))
            if (g.Char == '>') cal[g.Y].push_back(g.X);
        for (const TPrintedGlyph& g : d.GlyphsOn(1))
            if (g.Char == '>') slip[g.Y].push_back(g.X);
        ASSERT_EQ(cal.size(), 16u) << variant;
        const std::vector<int64_t> x = cal.begin()->second;
        ASSERT_EQ(x.size(), 12u) << variant;
        // row 1: box 1 of column 1 (cell 1), box 17 of column 2 (cell 4); row 2: box 2 of both (1, 3)
        // and box 18 of column 2 (4); row 16: box 32 of column 2 (cell 4)
        auto row = [&](int i) { return std::next(slip.begin(), i - 1)->second; };
        ASSERT_EQ(slip.size(), 9u) << variant;
        EXPECT_EQ(slip.begin()->first, cal.begin()->first) << variant;
        EXPECT_EQ(row(1), (std::vector<int64_t>{x[0], x[3]})) << variant;
        EXPECT_EQ(row(2), (std::vector<int64_t>{x[0], x[2], x[3]})) << variant;
        EXPECT_EQ(row(9), (std::vector<int64_t>{x[3]})) << variant;
        EXPECT_EQ(std::prev(slip.end())->first, std::prev(cal.end())->first) << variant;
    }
}

}  // namespace
