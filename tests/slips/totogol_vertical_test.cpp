// The Totogol slips on the dot-matrix printers taking the slip lengthwise: every variant against its
// golden dump, the cells of a box on both lines, the narrow places, the line ends of the columns,
// the cost of a slip, a column of too few boxes refused, and the receipt page.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "slips/slip_drivers.h"
#include "slips/slip_print_state.h"
#include "tests/slips/totogol_slip_test_support.h"

namespace {

constexpr int VerticalModel[5] = {0, 6, 7, 8, 9};
constexpr TPrinterLanguage VerticalLanguage[5] = {TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin,
                                                  TPrinterLanguage::EscP24Pin, TPrinterLanguage::EscPBull24Pin,
                                                  TPrinterLanguage::EscP9Pin};

class TotogolVertical : public ::testing::Test {
protected:
    void Receipt(const std::string& label, const std::string& line4) { world.Receipt(label, line4); }

    TScriptedPrint print;
    TTotogolPrintWorld world;
};

TEST_F(TotogolVertical, EveryVariantAgainstItsGoldenDump)
{
    Receipt("SISTEMA RIDOTTO", "3 9");
    const std::vector<uint8_t> file =
        TotogolFile({Boxes(3, 8, 4), Boxes(1, 10), Boxes(17, 9), Boxes(5, 8, 3), Boxes(20, 13), Boxes(1, 8)});
    for (int variant = 1; variant <= 4; ++variant) {
        TDriverRun run(TGame::Totogol, VerticalModel[variant]);
        run.Settings.ColumnsPerSlip = "4";
        run.Settings.PrintMode = 0;
        ASSERT_TRUE(run.Print(file));
        std::vector<uint8_t> bytes = run.Bytes;
        run.Settings.PrintMode = 1;
        ASSERT_TRUE(run.Print(file));
        bytes.insert(bytes.end(), run.Bytes.begin(), run.Bytes.end());
        const TDecodedPrint d = DecodePrinterStream(bytes, VerticalLanguage[variant]);
        const std::string golden = "totogol_vertical_" + std::to_string(variant);
        EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
        EXPECT_TRUE(d.Unknown.empty()) << golden << " " << (d.Unknown.empty() ? std::string() : d.Unknown[0]);
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotogolVertical, BoxesFallInTheirCellsOnBothLines)
{
    // box 1 is the first line's last cell, box 17 the second line's; box 13 sits at the fourth cell,
    // which the narrow spacer follows
    const std::string narrow = Esc + "P" + Esc + "\x0F" + " " + Esc + "\x12";
    const std::string wide = " " + Esc + "P";
    auto cell = [](bool on) { return Esc + "M" + (on ? ">" : " "); };
    auto line = [&](int markedQ) {
        std::string s;
        for (int q = 1; q <= 16; ++q) s += cell(q == markedQ) + (q == 4 || q == 9 || q == 14 ? narrow : wide);
        return s;
    };
    TDriverRun run(TGame::Totogol, VerticalModel[1]);
    run.Settings.LeftOffset = "2";
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(TotogolFile({{1, 13, 17, 20, 21, 22, 23, 24}})));
    const std::string first = "  " + line(16);
    // box 13 is q = 4 on the first line too
    std::string firstWith13;
    for (int q = 1; q <= 16; ++q) firstWith13 += cell(q == 16 || q == 4) + (q == 4 || q == 9 || q == 14 ? narrow : wide);
    std::string second;
    for (int q = 1; q <= 16; ++q) {
        const int box = 33 - q;
        const bool on = box == 17 || (box >= 20 && box <= 24);
        second += cell(on) + (q == 4 || q == 9 || q == 14 ? narrow : wide);
    }
    EXPECT_NE(run.Text().find("  " + firstWith13 + Esc + "3" + B({21}) + CrLf + "  " + second + Esc + "3" + B({23}) + CrLf),
              std::string::npos);
    (void)first;
}

// The marks of one page by their lines, top to bottom, each line's X places left to right (the
// downloaded ">" as a glyph, a bit-image cell as the first column of its ink).
std::vector<std::vector<int64_t>> MarkLines(const TDecodedPrint& d, int page, bool bitImages)
{
    std::map<int64_t, std::set<int64_t>> lines;
    if (bitImages) {
        for (const TPrintedDot& dot : d.Dots)
            if (dot.Page == page) lines[dot.Y].insert(dot.X);
    } else {
        for (const TPrintedGlyph& g : d.GlyphsOn(page))
            if (g.Char == '>') lines[g.Y].insert(g.X);
    }
    std::vector<std::vector<int64_t>> result;
    for (auto& [y, xs] : lines) {
        std::vector<int64_t> starts;
        int64_t last = -1000000;
        for (int64_t x : xs) {
            if (!bitImages || x - last > Units(1, 60)) starts.push_back(x);
            last = x;
        }
        if (bitImages && !result.empty() && result.back() == starts) continue;  // the image's other pins
        result.push_back(starts);
    }
    return result;
}

TEST_F(TotogolVertical, TheMarksLandInTheCellsOfTheirBoxes)
{
    // a reference slip gives every cell's place: column 1 boxes 1..13 (q = 4..16), column 2 boxes 4..16
    // (q = 1..13); then boxes 1, 13, 16 fall at q = 16, 4, 1 and boxes 17, 20, 26, 31, 32 at q = 16,
    // 13, 7, 2, 1 of the second line
    for (int variant = 1; variant <= 4; ++variant) {
        const bool images = variant == 4;
        TDriverRun run(TGame::Totogol, VerticalModel[variant]);
        run.Settings.ColumnsPerSlip = "2";
        // the lines further apart than the 8 pins of an image, so that no two share a dot row
        run.Settings.RowPitch = "30";
        ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 13), Boxes(4, 13)})));
        const auto reference = MarkLines(DecodePrinterStream(run.Bytes, VerticalLanguage[variant]), 0, images);
        ASSERT_GE(reference.size(), 2u) << variant;
        ASSERT_EQ(reference[0].size(), 13u) << variant;
        ASSERT_EQ(reference[1].size(), 13u) << variant;
        auto at = [&](int q) { return q <= 13 ? reference[1][size_t(q - 1)] : reference[0][size_t(q - 4)]; };
        for (int q = 4; q <= 13; ++q) EXPECT_EQ(reference[0][size_t(q - 4)], at(q)) << variant << " " << q;
        run.Settings.ColumnsPerSlip = "1";
        ASSERT_TRUE(run.Print(TotogolFile({{1, 13, 16, 17, 20, 26, 31, 32}})));
        const auto slip = MarkLines(DecodePrinterStream(run.Bytes, VerticalLanguage[variant]), 0, images);
        ASSERT_GE(slip.size(), 2u) << variant;
        EXPECT_EQ(slip[0], (std::vector<int64_t>{at(1), at(4), at(16)})) << variant;
        EXPECT_EQ(slip[1], (std::vector<int64_t>{at(1), at(2), at(7), at(13), at(16)})) << variant;
    }
}

TEST_F(TotogolVertical, ColumnLineEndsAndTheCentronicsImages)
{
    TDriverRun run(TGame::Totogol, VerticalModel[4]);
    run.Settings.LeftOffset = "0";
    run.Settings.ColumnsPerSlip = "6";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), Boxes(1, 8), Boxes(1, 8), Boxes(1, 8), Boxes(1, 8), Boxes(1, 8)})));
    const std::string t = run.Text();
    // the second line of columns 3 and 5 feeds 6 steps more than the pitch, the others 2
    size_t at = 0;
    std::vector<int> feeds;
    while ((at = t.find(Esc + "3", at)) != std::string::npos) {
        feeds.push_back(uint8_t(t[at + 2]));
        at += 3;
    }
    // top move, pitch, heading, then 21/23 or 21/27 a column (the receipt page follows)
    ASSERT_GE(feeds.size(), 3u + 12u) << ::testing::PrintToString(feeds);
    EXPECT_EQ(std::vector<int>(feeds.begin() + 3, feeds.begin() + 15),
              (std::vector<int>{21, 23, 21, 23, 21, 27, 21, 23, 21, 27, 21, 23}));
    // a line of 155 graphic columns: boxes 8..1 marked on the first line, narrow at q = 2, 3, 8, 9, 14
    std::string image = Esc + "K" + B({0x9B, 0});
    for (int q = 1; q <= 16; ++q) {
        const int width = q == 2 || q == 3 || q == 8 || q == 9 || q == 14 ? 9 : 10;
        const bool on = 17 - q <= 8;
        for (int i = 0; i < width; ++i) image += char(on && i < 6 ? 0xFF : 0x00);
    }
    EXPECT_NE(t.find("\x0F" + image + Esc + "3" + B({21}) + CrLf), std::string::npos);
}

TEST_F(TotogolVertical, ASlipCostsEveryEightOfItsBoxes)
{
    struct TCase {
        std::vector<std::vector<int>> columns;
        int64_t cost;
    } cases[] = {
        {{Boxes(1, 10), Boxes(11, 10)}, 90 * 1000},
        {{Boxes(1, 8)}, 1000},
        {{Boxes(1, 13), Boxes(1, 9)}, (1287 + 9) * 1000},
    };
    for (const TCase& c : cases) {
        TDriverRun run(TGame::Totogol, VerticalModel[1]);
        run.Settings.ColumnsPerSlip = std::to_string(c.columns.size());
        ASSERT_TRUE(run.Print(TotogolFile(c.columns)));
        EXPECT_EQ(SlipPrint().SlipCost, c.cost);
        EXPECT_EQ(SlipPrint().PrintTotalCost, c.cost);
    }
}

TEST_F(TotogolVertical, AColumnOfTooFewBoxesStopsThePrint)
{
    print.Answer({cmOK});
    TDriverRun run(TGame::Totogol, VerticalModel[1]);
    run.Settings.ColumnsPerSlip = "1";
    // the second column marks 7 boxes: it is not costed with the first one's multiplier
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 9), Boxes(1, 7), Boxes(1, 8)})));
    ASSERT_EQ(print.Texts().size(), 1u);
    EXPECT_NE(print.Texts()[0].find("La colonna 2 segna meno di 8 partite"), std::string::npos);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 9000);
    EXPECT_EQ(SlipPrint().PrintStopState, psColumnReadFailed);
    // the first slip printed, nothing after it (no receipt, no deselect)
    const std::string t = run.Text();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\x0C'), 1);
    EXPECT_EQ(t.back(), '\x0C');
}

TEST_F(TotogolVertical, SevenColumnsASlipAreRefusedBeforeAnythingIsSent)
{
    TSlipPrintSettingsRecord r;
    r.ColumnsPerSlip = "7";
    r.LeftOffset = "0";
    r.TopOffset = "0";
    r.RowPitch = "21";
    r.PrintMode = 1;
    EXPECT_NE(SlipSettingsProblem(TGame::Totogol, VerticalModel[1], 0, r, false), "");
    r.ColumnsPerSlip = "6";
    EXPECT_EQ(SlipSettingsProblem(TGame::Totogol, VerticalModel[1], 0, r, false), "");
    r.RowPitch = "250";
    EXPECT_NE(SlipSettingsProblem(TGame::Totogol, VerticalModel[1], 0, r, false), "");
}

TEST_F(TotogolVertical, TheReceiptListsTheBoxesInPlay)
{
    Receipt("SISTEMA RIDOTTO", "3 9");
    TDriverRun run(TGame::Totogol, VerticalModel[1]);
    run.Settings.LeftOffset = "1";
    run.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), {3, 9, 19, 25, 26, 30, 31, 32}})));
    const std::string t = run.Text();
    const std::string expected = Esc + "!8" + " PROVA" + CrLf + " SISTEMA RIDOTTO" + CrLf + CrLf + CrLf +
                                 " 2000 LIRE" + CrLf + CrLf + " 15 PARTITE" + CrLf + " RIDOTTO" + CrLf +
                                 " 1 SCHEDINE" + CrLf + " GARANZIA 7" + CrLf + Esc + "!" + B({0x18}) + CrLf +
                                 " PARTITE IN GIOCO:" + CrLf + "  1  2  3  4  5  6 " + CrLf + "  7  8  9 " + CrLf +
                                 " " + CrLf + " 19 25 " + CrLf + " 26 30 31 32 " + CrLf + " FISSE : 3 9" + Esc +
                                 "!" + B({1}) + "\x0C" + Esc + "%" + B({0});
    const size_t at = t.find(Esc + "!8");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(t.substr(at), expected);
}

}  // namespace
