// The Totogol slips on the Canon BJ/BJC: against its golden dump, the cells of a box on both lines
// with the wider middle, and the feeds that keep a short slip's advance.
#include <gtest/gtest.h>

#include "slips/slip_print_state.h"
#include "tests/slips/totogol_slip_test_support.h"

namespace {

constexpr int Canon = 1;

class TotogolCanon : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotogolPrintWorld world;
};

TEST_F(TotogolCanon, AgainstItsGoldenDump)
{
    world.Receipt("SISTEMA RIDOTTO", "3 9");
    TDriverRun run(TGame::Totogol, Canon);
    run.Settings.ColumnsPerSlip = "3";
    const TDecodedPrint d = DecodePrinterStream(
        CalibrationAndSlips(run, TotogolFile({Boxes(3, 8, 4), Boxes(1, 10), Boxes(17, 9), Boxes(20, 13)})),
        TPrinterLanguage::EscP24Pin);
    EXPECT_EQ(CompareWithGoldenDump(d, "totogol_canon"), "");
    EXPECT_TRUE(d.Unknown.empty());
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotogolCanon, BoxesOneAndSeventeenAreTheLastCellsAndShortSlipsKeepTheirAdvance)
{
    TDriverRun run(TGame::Totogol, Canon);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "5";
    ASSERT_TRUE(run.Print(TotogolFile({{1, 17, 18, 19, 20, 21, 22, 23}, Boxes(2, 8)})));
    const std::string t = run.Text();
    const std::string at = Esc + "$" + B({5, 0});
    const std::string wide = Esc + " " + B({0x0A}), back = Esc + " " + B({0x09});
    // column 1: box 1 alone on the first line; boxes 23..17 on the second (q = 10..16)
    const std::string first = at + "       " + wide + "     " + back + "   >" + Esc + "3" + B({21}) + CrLf;
    const std::string second = at + "       " + wide + "  >>>" + back + ">>>>" + Esc + "3" + B({24}) + CrLf;
    EXPECT_NE(t.find(first + second), std::string::npos);
    // columns 3..6 missing: four pairs of feeds, + 4 for 3..5 and + 3 for 6
    const std::string feeds = Esc + "3" + B({21}) + CrLf + Esc + "3" + B({25}) + CrLf + Esc + "3" + B({21}) + CrLf + Esc +
                              "3" + B({25}) + CrLf + Esc + "3" + B({21}) + CrLf + Esc + "3" + B({25}) + CrLf + Esc + "3" +
                              B({21}) + CrLf + Esc + "3" + B({24}) + CrLf + "\x0C";
    EXPECT_NE(t.find(feeds), std::string::npos);
}

}  // namespace
