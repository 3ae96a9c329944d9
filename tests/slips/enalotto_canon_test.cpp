// The Enalotto slips on the Canon BJ: the bytes of both forms against golden dumps, the box row of each
// slip type, the top feed past 255, the receipt's numbers, the marks in the cells of both slips, the
// range, the receipt without a label, a batch of receipts and a stopped print.
#include <gtest/gtest.h>

#include <algorithm>

#include "slips/enalotto_slips.h"
#include "slips/slip_print_state.h"
#include "tests/slips/enalotto_slip_test_support.h"

namespace {

constexpr int CanonModel = 1;

std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}
const std::string Esc = "\x1B";
const std::string CrLf = "\r\n";

bool IsCanonMark(const TPrintedGlyph& g)
{
    return g.Downloaded && g.Char == '>';
}

class EnalottoCanon : public ::testing::Test {
protected:
    TScriptedPrint print;
    TEnalottoPrintWorld world;
};

TEST_F(EnalottoCanon, BothFormsAgainstTheirGoldenDumps)
{
    struct Case {
        const char* golden;
        uint16_t slipType;
        const char* perSlip;
        bool label;
    };
    const Case cases[] = {
        {"enalotto_canon_standard", 0, "2", false},
        {"enalotto_canon_standard_type3", 3, "2", true},
        {"enalotto_canon_form6", 6, "5", true},
    };
    const std::vector<uint8_t> file = EnalottoFile({{1, 16, 31, 46, 61, 76}, {2, 3, 4, 5, 6, 7, 8}, {15, 30, 45, 60, 75, 90},
                                                    {9, 19, 29, 39, 49, 59, 69, 79, 89}});
    for (const Case& c : cases) {
        if (c.label)
            world.Receipt("SISTEMA RIDOTTO", "GARANZIA 4", "2 COLONNE", "IN 3 GRUPPI", "7");
        else
            world.NoReceiptLabel();
        TDriverRun run(TGame::Enalotto, CanonModel, c.slipType);
        run.Settings.ColumnsPerSlip = c.perSlip;
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::EscP24Pin);
        EXPECT_EQ(CompareWithGoldenDump(d, c.golden), "") << c.golden;
        EXPECT_TRUE(d.Unknown.empty()) << c.golden;
        EXPECT_TRUE(StrayControls(d).empty()) << c.golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoCanon, TheBoxRowOfEachSlipType)
{
    const std::string p = Esc + "$" + B({10, 0});
    const std::string sp0E = Esc + " " + B({0x0E}), sp0F = Esc + " " + B({0x0F}), sp0C = Esc + " " + B({0x0C});
    const std::string boxes[6] = {
        "",
        "    >  " + sp0F + "  " + sp0E,
        "     > " + sp0F + "  " + sp0E,
        "      " + sp0F + ">  " + sp0E,
        "      " + sp0F + " > " + sp0E,
        "      " + sp0F + "  " + sp0E + ">",
    };
    for (uint16_t type = 0; type <= 5; ++type) {
        TDriverRun run(TGame::Enalotto, CanonModel, type);
        run.Settings.ColumnsPerSlip = "2";
        ASSERT_TRUE(run.Print(EnalottoFile({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})));
        const std::string row = sp0E + p + boxes[type] + sp0C + (type == 0 ? "" : "   >") + sp0E + CrLf + CrLf;
        EXPECT_NE(run.Text().find(Esc + "3" + B({21}) + row + p + ">"), std::string::npos) << type;
    }
}

TEST_F(EnalottoCanon, ATopOffsetPast255AndTheReceiptNumbersOfASmallLeftOffset)
{
    TDriverRun run(TGame::Enalotto, CanonModel, 0);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.TopOffset = "300";
    run.Settings.LeftOffset = "2";
    // the one column of the last slip is not completed
    print.Answer({cmNo});
    ASSERT_TRUE(run.Print(EnalottoFile({{3, 5, 40, 41, 60, 88}})));
    const std::string top = Esc + "3" + B({0xFF}) + CrLf + Esc + "3" + B({0x2D}) + CrLf + Esc + "3" + B({21});
    // after the set-up, before the slip and before the receipt page
    const std::string text = run.Text();
    EXPECT_NE(text.find(Esc + " " + B({0x0E}) + top + Esc + "$" + B({2, 0})), std::string::npos);
    EXPECT_NE(text.find(Esc + "%" + B({0}) + top + Esc + " " + B({0})), std::string::npos);
    // the numbers of the receipt start at ESC $ 0 0, six to a line
    EXPECT_NE(text.find("NUMERI IN GIOCO:" + CrLf + Esc + "!9" + Esc + "$" + B({0, 0}) + " 3  5 40 41 60 88" + CrLf),
              std::string::npos);
}

TEST_F(EnalottoCanon, MarksFallInTheCellsOfTheStandardSlip)
{
    // the number of place c, row r: 15 c + r; column 2 in the second panel
    const std::vector<std::vector<int>> columns = {{1, 16, 90, 44, 58, 7}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
    TDriverRun run(TGame::Enalotto, CanonModel, 0);
    run.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(run.Print(EnalottoFile(columns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    // ESC ! 01 (1/12 inch) and ESC " " 0E (14/120 inch) a place; the panels 1/12 + 34/120 inch apart
    const int64_t place = Units(1, 12) + Units(14, 120);
    const int64_t left1 = Units(10, 60), left2 = left1 + 6 * place + Units(1, 12) + Units(34, 120);
    const int64_t row1 = Units(135, 180) + Units(21, 180) + 2 * Units(15, 180) + 2 * Units(21, 180);
    std::vector<TPagePlace> places;
    for (size_t c = 0; c < columns.size(); ++c) {
        // a column of 12 numbers is marked with its 10 lowest
        std::vector<int> numbers = columns[c];
        std::sort(numbers.begin(), numbers.end());
        numbers.resize(std::min<size_t>(numbers.size(), 10));
        for (int n : numbers)
            places.push_back({(c == 0 ? left1 : left2) + (n - 1) / 15 * place, row1 + (n - 1) % 15 * Units(21, 180)});
    }
    EXPECT_EQ(MarksExactlyAt(d, 0, places, IsCanonMark), "");
}

TEST_F(EnalottoCanon, MarksFallInTheCellsOfTheForm6Slip)
{
    // place q of row r: 14 r + q - 22; the groups of places 1..5, 6..10 and 11..14 a little closer
    const std::vector<std::vector<int>> fileColumns = {{1, 6, 7, 90, 20, 48}, {10, 11, 12, 13, 14, 15}, {35, 36, 62, 63, 76, 77}};
    TDriverRun run(TGame::Enalotto, CanonModel, 6);
    run.Settings.ColumnsPerSlip = "3";
    ASSERT_TRUE(run.Print(EnalottoFile(fileColumns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    auto x = [](int q) {
        int64_t at = Units(10, 60);
        for (int k = 1; k < q; ++k) at += Units(1, 12) + (k == 5 || k == 10 ? Units(12, 120) : Units(14, 120));
        return at;
    };
    const int64_t panel1 = Units(135, 180) + 4 * Units(21, 180);
    const int64_t panelHeight = 6 * Units(21, 180) + Units(23, 180);
    std::vector<TPagePlace> places;
    for (size_t p = 0; p < fileColumns.size(); ++p)
        for (int n : fileColumns[p]) {
            const int r = (n + 21) / 14, q = n + 22 - 14 * r;
            places.push_back({x(q), panel1 + int64_t(p) * panelHeight + (r - 1) * Units(21, 180)});
        }
    EXPECT_EQ(MarksExactlyAt(d, 0, places, IsCanonMark), "");
    // column {1, 6, 7, 90}: row 1 has places 9 and 14, row 2 place 1, row 7 place 14
    EXPECT_EQ(places[0].X, x(9));
    EXPECT_EQ(places[1].X, x(14));
    EXPECT_EQ(places[2].X, x(1));
    EXPECT_EQ(places[3].X, x(14));
    EXPECT_EQ(places[3].Y, panel1 + 6 * Units(21, 180));
}

TEST_F(EnalottoCanon, ThePartOfAFileHasNoReceiptTheWholeFileHasOneLabelOrNot)
{
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(10));
    world.NoReceiptLabel();
    TDriverRun run(TGame::Enalotto, CanonModel, 0);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "3";
    ASSERT_TRUE(run.Print(file));
    TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    EXPECT_EQ(d.FormFeeds, 2);
    EXPECT_EQ(run.Text().find("Sistema: "), std::string::npos);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 4000);

    run.Settings.FirstSlip = "1";
    run.Settings.LastSlip = "";
    ASSERT_TRUE(run.Print(file));
    d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    EXPECT_EQ(d.FormFeeds, 6);
    const std::string text = run.Text();
    EXPECT_NE(text.find("Sistema: " + Esc + "!9PROVA"), std::string::npos);
    EXPECT_NE(text.find("Costo: L.10000"), std::string::npos);
    EXPECT_EQ(text.find(" NUMERI "), std::string::npos);
    // with a label the block is there: the numbers, the label and its lines
    world.Receipt("RIDOTTO", "GARANZIA 5", "X", "CONDIZIONATO", " ");
    ASSERT_TRUE(run.Print(file));
    EXPECT_NE(run.Text().find("60 NUMERI CONDIZIONATO" + CrLf), std::string::npos);
    EXPECT_EQ(run.Text().find("con X"), std::string::npos);
    EXPECT_EQ(run.Text().find("FISSE"), std::string::npos);
}

TEST_F(EnalottoCanon, ABatchOfReceiptsSendsTheSetUpTheClosingAndTheReceiptOnly)
{
    TDriverRun run(TGame::Enalotto, CanonModel, 6);
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(7))));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
    EXPECT_EQ(d.Commands.front(), "ESC @");
    EXPECT_EQ(d.FormFeeds, 1);
    const std::string text = run.Text();
    EXPECT_EQ(text.find(">") + 1, text.rfind(">"));  // only the definition of the mark
    EXPECT_NE(text.find(Esc + "%" + B({0}) + Esc + "3" + B({135})), std::string::npos);
    EXPECT_NE(text.find("L. 7000"), std::string::npos);
    EXPECT_FALSE(SlipPrint().FirstReceiptPending);
}

TEST_F(EnalottoCanon, AStoppedPrintSendsNeitherTheClosingNorTheReceipt)
{
    TTestScreen screen;
    TDriverRun run(TGame::Enalotto, CanonModel, 0);
    run.Settings.ColumnsPerSlip = "1";
    // Esc waits in the progress window: the first slip stops it
    screen.driver.PushKey(kbEsc);
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(4))));
    EXPECT_EQ(SlipPrint().PrintStopState, psStopped);
    const std::string text = run.Text();
    EXPECT_EQ(text.find(Esc + "%" + B({0})), std::string::npos);
    EXPECT_EQ(text.find("Sistema"), std::string::npos);
    EXPECT_EQ(DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin).FormFeeds, 0);
}

}  // namespace
