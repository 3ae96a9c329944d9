// The Enalotto slips on the dot-matrix printers taking the slip lengthwise: every variant's bytes of
// both forms against golden dumps, the positions of each variant, the cells of a row and of the box
// row, the form-6 slip of the JET2000, the mark set on and off, the bit-image cells of form 6 and the
// marks in the cells of the slip.
#include <gtest/gtest.h>

#include <map>

#include "slips/slip_print_state.h"
#include "tests/slips/enalotto_slip_test_support.h"

namespace {

std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}
const std::string Esc = "\x1B";
const std::string CrLf = "\r\n";

// Model of each variant 1..5, and the language its printer speaks.
constexpr int VerticalModel[6] = {0, 6, 7, 8, 9, 14};
constexpr TPrinterLanguage VerticalLanguage[6] = {TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin,
                                                  TPrinterLanguage::EscP24Pin, TPrinterLanguage::EscPBull24Pin,
                                                  TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin};

class EnalottoVertical : public ::testing::Test {
protected:
    TScriptedPrint print;
    TEnalottoPrintWorld world;
};

TEST_F(EnalottoVertical, EveryVariantOfBothFormsAgainstItsGoldenDump)
{
    world.Receipt("SISTEMA INTEGRALE", "GARANZIA 6", "", "IN 2 GRUPPI", " ");
    const std::vector<uint8_t> file = EnalottoFile({{1, 16, 31, 46, 61, 76}, {2, 3, 4, 5, 6, 7, 8}, {15, 30, 45, 60, 75, 90},
                                                    {9, 19, 29, 39, 49, 59, 69, 79, 89}});
    for (int variant = 1; variant <= 5; ++variant)
        for (uint16_t slipType : {uint16_t(2), uint16_t(6)}) {
            const std::string golden =
                "enalotto_vertical_" + std::to_string(variant) + (slipType == 6 ? "_form6" : "_standard");
            TDriverRun run(TGame::Enalotto, VerticalModel[variant], slipType);
            run.Settings.ColumnsPerSlip = slipType == 6 ? "5" : "2";
            const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), VerticalLanguage[variant]);
            EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
            EXPECT_TRUE(d.Unknown.empty()) << golden;
            EXPECT_TRUE(StrayControls(d).empty()) << golden;
        }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoVertical, EachVariantPlacesItsLinesAndCells)
{
    // a column {2}: row 2 of panel 1 marks place 0 alone; the second column completes the slip
    const std::vector<uint8_t> file = EnalottoFile({{2}, {7, 8, 9, 10, 11, 12}});
    const std::string row2 = "> " + std::string(10, ' ') + "    " + std::string(12, ' ') + CrLf;
    for (int variant = 1; variant <= 3; ++variant) {
        TDriverRun run(TGame::Enalotto, VerticalModel[variant], 0);
        run.Settings.ColumnsPerSlip = "2";
        run.Settings.LeftOffset = variant == 1 ? "0" : "4";
        ASSERT_TRUE(run.Print(file));
        const std::string p = variant == 2 ? Esc + "$" + B({4, 0}) : variant == 1 ? "" : "    ";
        // row 1 has nothing of column 1, then row 2
        EXPECT_NE(run.Text().find(CrLf + p + std::string(12, ' ') + "    " + std::string(12, ' ') + CrLf + p + row2),
                  std::string::npos)
            << variant;
    }
    // the box row of type 4 in bit images: 83 blank columns, the mark, 11 blank, 36 blank, the mark
    TDriverRun run(TGame::Enalotto, VerticalModel[4], 4);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "1";
    ASSERT_TRUE(run.Print(file));
    const std::string mark = std::string(6, '\xF0') + std::string(6, '\0');
    const std::string boxes = " " + Esc + "K" + B({0x9A, 0}) + std::string(83, '\0') + mark + std::string(11, '\0') +
                              std::string(36, '\0') + mark + CrLf + CrLf;
    EXPECT_NE(run.Text().find(Esc + "3" + B({21}) + boxes), std::string::npos);
}

TEST_F(EnalottoVertical, TheMarkSetIsOnForTheSlipsAndOffAfterTheReceipt)
{
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(4));
    struct Case {
        int variant;
        std::string on, off;
    };
    const Case cases[] = {
        {1, Esc + "%" + B({1}), Esc + "%" + B({0})},
        {2, Esc + "%" + B({1}), Esc + "%" + B({0})},
        {3, Esc + "%" + B({1, 0}), Esc + "%" + B({0, 0})},
        {4, "\x0F", ""},
    };
    for (const Case& c : cases) {
        TDriverRun run(TGame::Enalotto, VerticalModel[c.variant], 0);
        run.Settings.ColumnsPerSlip = "2";
        ASSERT_TRUE(run.Print(file));
        const std::string text = run.Text();
        // on after the set-up, before the top feed of the first slip; off after the receipt's FF
        EXPECT_NE(text.find(c.on + Esc + "3" + B({135})), std::string::npos) << c.variant;
        EXPECT_EQ(text.substr(text.size() - c.off.size() - 1), "\x0C" + c.off) << c.variant;
    }
}

TEST_F(EnalottoVertical, TheJet2000Form6HasNoHeadingAndItsCellsOfPlaces4And9AreNarrower)
{
    // a column {10}: row 2 (numbers 7..20) marked at place 4, the cell of 11 columns
    const std::vector<uint8_t> file = EnalottoFile({{10}, {1, 2, 3, 4, 5, 6}});
    const std::string blank12(12, '\0');
    const std::string row2 = Esc + "K" + B({0xA6, 0}) + blank12 + blank12 + blank12 + std::string(5, '\xF0') + std::string(6, '\0');
    for (int variant : {4, 5}) {
        TDriverRun run(TGame::Enalotto, VerticalModel[variant], 6);
        run.Settings.ColumnsPerSlip = "2";
        run.Settings.LeftOffset = "0";
        ASSERT_TRUE(run.Print(file));
        const std::string text = run.Text();
        EXPECT_NE(text.find(row2), std::string::npos) << variant;
        // the heading line and the three lines under it on the generic printer only
        const std::string feed = Esc + "3" + B({135}) + CrLf + Esc + "3" + B({21});
        const std::string heading = "\x12PROVA/1 di 1/1000\x0F" + CrLf + CrLf + CrLf + CrLf;
        EXPECT_EQ(text.find(feed + heading) != std::string::npos, variant == 4) << variant;
        EXPECT_EQ(text.find(feed + Esc + "K") != std::string::npos, variant == 5) << variant;
    }
}

TEST_F(EnalottoVertical, MarksFallInTheCellsOfTheSlip)
{
    // Epson LX/FX: cells two characters wide at 1/10 inch, the panels four characters apart
    const std::vector<std::vector<int>> columns = {{1, 15, 17, 46, 89, 90}, {33, 34, 35, 36, 37, 38}};
    TDriverRun run(TGame::Enalotto, VerticalModel[1], 0);
    run.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(run.Print(EnalottoFile(columns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    const int64_t ch = Units(1, 10);
    const int64_t row1 = Units(135, 216) + Units(21, 216) + 2 * Units(15, 216) + 2 * Units(21, 216);
    std::vector<TPagePlace> places;
    for (size_t c = 0; c < columns.size(); ++c)
        for (int n : columns[c])
            places.push_back({10 * ch + int64_t(c) * 16 * ch + (n - 1) / 15 * 2 * ch, row1 + (n - 1) % 15 * Units(21, 216)});
    EXPECT_EQ(MarksExactlyAt(d, 0, places, [](const TPrintedGlyph& g) { return g.Downloaded && g.Char == '>'; }), "");

    // the generic printer's form 6 in bit images: each mark's dots in its cell of the panel
    TDriverRun bits(TGame::Enalotto, VerticalModel[4], 6);
    bits.Settings.ColumnsPerSlip = "2";
    bits.Settings.LeftOffset = "0";
    ASSERT_TRUE(bits.Print(EnalottoFile({{1, 6, 21, 90, 48, 49}, {63}})));
    const TDecodedPrint b = DecodePrinterStream(bits.Bytes, TPrinterLanguage::EscP9Pin);
    // row 1 of panel 1 after the heading line and three more, each panel 6 rows and the wider seventh
    const int64_t panel1 = Units(135, 216) + 4 * Units(21, 216);
    const int64_t panel = 6 * Units(21, 216) + Units(23, 216);
    auto cellStart = [](int q) {
        int columns = 0;
        for (int k = 1; k < q; ++k) columns += k == 4 || k == 9 ? 11 : 12;
        return Units(columns, 60);
    };
    std::map<std::pair<int, int>, int> dots;  // (panel, number) -> dots
    for (const TPrintedDot& dot : b.Dots) {
        if (dot.Page != 0) continue;
        const int64_t y = dot.Y - panel1;
        const int p = int(y / panel), r = int((y % panel) / Units(21, 216)) + 1;
        int q = 1;
        while (q < 14 && dot.X >= cellStart(q + 1)) ++q;
        dots[{p + 1, 14 * r + q - 22}]++;
    }
    // five ink columns of four dots a mark
    const std::map<std::pair<int, int>, int> want = {{{1, 1}, 20},  {{1, 6}, 20},  {{1, 21}, 20}, {{1, 48}, 20},
                                                     {{1, 49}, 20}, {{1, 90}, 20}, {{2, 63}, 20}};
    EXPECT_EQ(dots, want);
}

TEST_F(EnalottoVertical, TheReceiptOfASystemAndATwoGroupCost)
{
    world.Receipt("RIDOTTO", "GARANZIA 5", "3 FISSI", "IN 2 GRUPPI", "1 2 3");
    TDriverRun run(TGame::Enalotto, VerticalModel[1], 2);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "2";
    ASSERT_TRUE(run.Print(EnalottoFile({{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12}})));
    // two from the 7 of the first group, four from the 5 of the second: 21 x 5 sixes
    EXPECT_EQ(SlipPrint().ReceiptCost, 105000);
    const std::string text = run.Text();
    const std::string p = "  ";
    EXPECT_NE(text.find(p + Esc + "!" + B({0x18}) + "12 NUMERI IN 2 GRUPPI" + CrLf + Esc + "!" + B({0}) + CrLf), std::string::npos);
    EXPECT_NE(text.find(p + Esc + "!8" + "con 3 FISSI" + CrLf + Esc + "!" + B({0}) + CrLf), std::string::npos);
    EXPECT_NE(text.find(p + Esc + "!" + B({0x18}) + "FISSE: 1 2 3" + CrLf), std::string::npos);
    EXPECT_NE(text.find(Esc + "!" + B({0}) + CrLf + p + Esc + "!" + B({0x18}) + " 7" + Esc + "!" + B({0}) + " " + Esc + "!" +
                        B({0x18}) + " 8"),
              std::string::npos);
    EXPECT_NE(text.find(p + Esc + "!8Lire 105000" + CrLf), std::string::npos);
    EXPECT_NE(text.find(p + "\x0F    VIA ROMA 1\x12" + CrLf), std::string::npos);
}

TEST_F(EnalottoVertical, MoreColumnsASlipThanTheSlipCarriesPrintNothing)
{
    TDriverRun run(TGame::Enalotto, VerticalModel[2], 0);
    print.Answer({cmOK});
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(6))));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_EQ(print.LastText(), "La schedina normale dell'Enalotto porta 2 colonne: nella finestra di stampa scegli da 1 a 2 "
                                "colonne per schedina.");
}

}  // namespace
