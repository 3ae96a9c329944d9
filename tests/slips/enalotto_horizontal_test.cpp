// The Enalotto slips on the dot-matrix printers taking the slip across: every variant's bytes of both
// forms against golden dumps, the spacing question and its refusals, the gaps of a line, the order of
// the lines, the heading read downwards on form 6, the two blocks of the receipt, the marks in the
// cells of the slip, and the two-group slips these printers cannot mark.
#include <gtest/gtest.h>

#include <map>
#include <optional>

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

constexpr int HorizontalModel[5] = {0, 2, 3, 4, 5};
constexpr TPrinterLanguage HorizontalLanguage[5] = {TPrinterLanguage::EscP9Pin, TPrinterLanguage::EscP9Pin,
                                                    TPrinterLanguage::EscP24Pin, TPrinterLanguage::EscPBull24Pin,
                                                    TPrinterLanguage::EscP9Pin};

std::string Gap(int k)
{
    return Esc + "Y" + B({k & 0xFF, k >> 8}) + std::string(size_t(k), '\0');
}

// The lines of a stream cut at CR LF.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find(CrLf, at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

class EnalottoHorizontal : public ::testing::Test {
protected:
    TScriptedPrint print;
    TEnalottoPrintWorld world;
};

TEST_F(EnalottoHorizontal, EveryVariantOfBothFormsAgainstItsGoldenDump)
{
    world.Receipt("SISTEMA RIDOTTO", "GARANZIA 4", "2 COLONNE", " IN 3 GRUPPI", "7");
    const std::vector<uint8_t> file = EnalottoFile({{1, 16, 31, 46, 61, 76}, {2, 3, 4, 5, 6, 7, 8}, {15, 30, 45, 60, 75, 90}});
    for (int variant = 1; variant <= 4; ++variant)
        for (uint16_t slipType : {uint16_t(0), uint16_t(6)}) {
            const std::string golden =
                "enalotto_horizontal_" + std::to_string(variant) + (slipType == 6 ? "_form6" : "_standard");
            TDriverRun run(TGame::Enalotto, HorizontalModel[variant], slipType);
            run.Settings.ColumnsPerSlip = "2";
            print.AnswerNumber("3");
            print.AnswerNumber("3");
            const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), HorizontalLanguage[variant]);
            EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
            EXPECT_TRUE(d.Unknown.empty()) << golden;
            EXPECT_TRUE(StrayControls(d).empty()) << golden;
        }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoHorizontal, TheSpacingQuestionAndTheGapsOfALine)
{
    const std::vector<uint8_t> file = EnalottoFile({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    struct Case {
        const char* typed;
        int normal, wider;
    };
    for (const Case& c : {Case{"4", 4, 5}, Case{"0", 0, 1}, Case{"255", 255, 256}}) {
        TDriverRun run(TGame::Enalotto, HorizontalModel[1], 0);
        run.Settings.ColumnsPerSlip = "2";
        print.AnswerNumber(c.typed);
        ASSERT_TRUE(run.Print(file));
        // a line of the panel: 15 cells, the gap one column wider after rows 3, 6, 9 and 12
        std::string line;
        for (int r = 1; r <= 15; ++r) line += std::string(" ") + Gap(r % 3 == 0 && r < 15 ? c.wider : c.normal);
        EXPECT_NE(run.Text().find(CrLf + std::string(10, ' ') + line + CrLf), std::string::npos) << c.typed;
    }
    ASSERT_EQ(print.numberQuestions.size(), 3u);
    EXPECT_EQ(print.numberQuestions[0].Title, "Stampa Enalotto Ori.");
    EXPECT_EQ(print.numberQuestions[0].Label, "Spaziatura tra segni : ");
    EXPECT_EQ(print.numberQuestions[0].Text, "6");
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoHorizontal, ARefusedSpacingPrintsNothing)
{
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(2));
    struct Case {
        std::optional<std::string> typed;  // none: Annulla
        bool told;
    };
    for (const Case& c : {Case{"256", true}, Case{"", true}, Case{"12a", true}, Case{std::nullopt, false}}) {
        TDriverRun run(TGame::Enalotto, HorizontalModel[2], 6);
        print.AnswerNumber(c.typed);
        if (c.told) print.Answer({cmOK});
        const size_t boxes = print.boxes.size();
        ASSERT_TRUE(run.Print(file));
        EXPECT_TRUE(run.Bytes.empty()) << c.typed.value_or("Annulla");
        EXPECT_EQ(print.boxes.size(), boxes + (c.told ? 1 : 0)) << c.typed.value_or("Annulla");
        if (c.told) {
            EXPECT_EQ(print.LastText(), "La spaziatura tra segni va da 0 a 255: la stampa non parte.");
        }
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoHorizontal, TheLinesRunFromTheLastPlaceOfColumn2ToTheFirstOfColumn1)
{
    // column 1 {15}: its mark on the last line, row 15; column 2 {76}: on the first line, row 1
    TDriverRun run(TGame::Enalotto, HorizontalModel[1], 0);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "0";
    print.AnswerNumber("2");
    ASSERT_TRUE(run.Print(EnalottoFile({{15}, {76, 77, 78, 79, 80, 81}})));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    const int64_t cell = Units(1, 10), line = Units(21, 216);
    const int64_t first = Units(135, 216);
    auto x = [&](int row) {
        int64_t at = 0;
        for (int r = 1; r < row; ++r) at += cell + Units(r % 3 == 0 ? 3 : 2, 120);
        return at;
    };
    // six lines of column 2, the heading line, a blank line, six lines of column 1
    std::vector<TPagePlace> places = {{x(1), first}, {x(2), first}, {x(3), first}, {x(4), first}, {x(5), first},
                                      {x(6), first}, {x(15), first + 13 * line}};
    EXPECT_EQ(MarksExactlyAt(d, 0, places, [](const TPrintedGlyph& g) { return g.Downloaded && g.Char == '>'; }), "");
}

TEST_F(EnalottoHorizontal, TheForm6HeadingReadsDownwardsBesideThePanels)
{
    TDriverRun run(TGame::Enalotto, HorizontalModel[1], 6);
    run.Settings.LeftOffset = "0";
    print.AnswerNumber("1");
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(2)), "TOTAL"));
    const std::vector<std::string> lines = Lines(run.Text());
    // the 14 lines of the slip after the top feed: each ends SI, a letter of each heading, DC2
    const std::string h1 = "TOTAL         ", h2 = "1/1 L.2000    ";
    int found = 0;
    for (const std::string& l : lines) {
        // (the lines of places 3, 6, 9 and 12 end with a longer line feed after DC2)
        const size_t si = l.rfind('\x0F');
        if (si == std::string::npos || l.size() < si + 5 || l[si + 4] != '\x12') continue;
        EXPECT_EQ(l[si + 1], h1[size_t(found)]) << found;
        EXPECT_EQ(l[si + 3], h2[size_t(found)]) << found;
        ++found;
    }
    EXPECT_EQ(found, 14);
}

TEST_F(EnalottoHorizontal, TheReceiptsTwoBlocks)
{
    world.NoReceiptLabel();
    struct Case {
        int numbers;
        std::map<int, std::string> right;  // the right block's lines that hold something
    };
    const Case cases[] = {
        {25, {{1, "Sistema: PROVA"}, {3, "NUMERI IN GIOCO"}, {4, " 1  2  3  4  5  6  7  8  9 10"},
              {5, "11 12 13 14 15 16 17 18 19 20"}, {6, "21 22 23 24 25"}, {8, "SCHEDINE: 5"}, {10, "Costo: L.5000"}}},
        {90, {{1, "Sistema: PROVA"}, {3, "NUMERI IN GIOCO"}, {12, "81 82 83 84 85 86 87 88 89 90"}, {14, "SCHEDINE: 15"},
              {15, "Costo: L.15000"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> columns;
        for (int first = 1; first <= c.numbers; first += 6) {
            std::vector<int> column;
            for (int n = first; n < first + 6; ++n) column.push_back(n <= c.numbers ? n : n - 6);
            columns.push_back(column);
        }
        TDriverRun run(TGame::Enalotto, HorizontalModel[1], 0);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.LeftOffset = "0";
        print.AnswerNumber("6");
        // the last slip's one column is not completed
        print.Answer({cmNo});
        ASSERT_TRUE(run.Print(EnalottoFile(columns)));
        const std::string text = run.Text();
        // the receipt page: between the last slip's form feed and its own
        const size_t end = text.rfind('\x0C');
        const std::string page = text.substr(text.rfind('\x0C', end - 1) + 1, end - text.rfind('\x0C', end - 1));
        std::vector<std::string> lines = Lines(page);
        // the top feed's line, then the block lines (SI, left, DC2, right), then the end of the page
        ASSERT_GE(lines.size(), 15u);
        int printed = 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            // the first line follows the top feed's line spacing
            if (lines[i].rfind(Esc + "3" + B({21}), 0) == 0) lines[i].erase(0, 3);
            const size_t dc2 = lines[i].find('\x12');
            if (lines[i].empty() || lines[i][0] != '\x0F' || dc2 == std::string::npos) continue;
            ++printed;
            EXPECT_EQ(dc2, 51u);
            std::string right = lines[i].substr(dc2 + 1);
            while (!right.empty() && right.back() == ' ') right.pop_back();
            const auto want = c.right.find(printed);
            if (want != c.right.end()) {
                EXPECT_EQ(right, want->second) << c.numbers << " line " << printed;
            } else if (c.numbers == 90 && printed >= 4 && printed < 12) {
                EXPECT_EQ(right.size(), 29u);
            } else {
                EXPECT_EQ(right, "") << c.numbers << " line " << printed;
            }
            const char* const user[3] = {"RIC", "VIA", "CIT"};
            if (printed <= 3) {
                EXPECT_EQ(lines[i].substr(1, 3), user[printed - 1]);
            }
            if (printed == 9) {
                EXPECT_EQ(lines[i].substr(1, 19), "       Velmar v.4.8");
            }
        }
        // line 15 only when it holds the cost
        EXPECT_EQ(printed, c.numbers == 90 ? 15 : 14);
    }
}

TEST_F(EnalottoHorizontal, TheTwoGroupSlipsAreRefusedBeforeTheQuestion)
{
    TDriverRun run(TGame::Enalotto, HorizontalModel[3], 2);
    run.Settings.ColumnsPerSlip = "2";
    print.Answer({cmOK});
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(2))));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_TRUE(print.numberQuestions.empty());
    EXPECT_EQ(print.boxes.size(), 1u);
    // the calibration page has no columns to mark
    run.Settings.PrintMode = 0;
    print.AnswerNumber("6");
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(2))));
    EXPECT_FALSE(run.Bytes.empty());
    EXPECT_EQ(print.unexpected, 0);
}

}  // namespace
