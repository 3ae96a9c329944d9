// The Enalotto slips on the HP DeskJet and LaserJet: the four drivers' bytes against golden dumps, the
// line spacing and the short line end, the box row, the gaps of form 6 across, the receipt across with
// its second page for a long list of numbers, and the marks in the cells of the slip lengthwise.
#include <gtest/gtest.h>

#include "slips/slip_print_state.h"
#include "tests/slips/enalotto_slip_test_support.h"

namespace {

const std::string Esc = "\x1B";
const std::string CrLf = "\r\n";

// Positions in the Enalotto printer list: model 12 prints the slip lengthwise, model 13 takes it
// across.
constexpr int HPVertical = 12;
constexpr int HPHorizontal = 13;

class EnalottoHP : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so scripted answers and recorded boxes start
    // empty; within one test they add up over all its runs.
    TScriptedPrint print;
    TEnalottoPrintWorld world;
};

TEST_F(EnalottoHP, TheFourDriversAgainstTheirGoldenDumps)
{
    world.Receipt("SISTEMA RIDOTTO", "GARANZIA 4", "2 COLONNE", "IN 3 GRUPPI", "7");
    // Columns 1 and 3 lie wholly on the first and last rows of the panel (1, 16, 31... and 15, 30,
    // 45...), and column 2 has seven numbers. Three columns at two a slip leave the second slip
    // half filled.
    const std::vector<uint8_t> file = EnalottoFile({{1, 16, 31, 46, 61, 76}, {2, 3, 4, 5, 6, 7, 8}, {15, 30, 45, 60, 75, 90}});
    struct Case {
        const char* golden;
        int model;
        uint16_t slipType;
    };
    for (const Case& c : {Case{"enalotto_hp_vertical_standard", HPVertical, 4}, Case{"enalotto_hp_vertical_form6", HPVertical, 6},
                          Case{"enalotto_hp_horizontal_standard", HPHorizontal, 0},
                          Case{"enalotto_hp_horizontal_form6", HPHorizontal, 6}}) {
        TDriverRun run(TGame::Enalotto, c.model, c.slipType);
        run.Settings.ColumnsPerSlip = "2";
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::Pcl);
        EXPECT_EQ(CompareWithGoldenDump(d, c.golden), "") << c.golden;
        // A command the decoder does not know, or a stray control byte, fails here even if the
        // golden dump holds it too.
        EXPECT_TRUE(d.Unknown.empty()) << c.golden;
        EXPECT_TRUE(StrayControls(d).empty()) << c.golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoHP, LineSpacingBoxRowAndTheGapsOfForm6)
{
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(2));
    TDriverRun run(TGame::Enalotto, HPVertical, 4);
    run.Settings.ColumnsPerSlip = "2";
    // A pitch of 8 has to show up both in the set-up (&l8C) and, one step less, in the short line
    // end (&l7C).
    run.Settings.RowPitch = "8";
    ASSERT_TRUE(run.Print(file));
    const std::string text = run.Text();
    const std::string setUp = Esc + "E" + Esc + "(10U" + Esc + "&k0S" + Esc + "(s3T" + Esc + "&l8C" + Esc + "&k12H";
    EXPECT_EQ(text.substr(0, setUp.size()), setUp);
    // The short end narrows the line feed to 7/48 inch for one CR LF and then puts 8/48 back, so
    // the lines after it keep the full pitch.
    const std::string shortEnd = Esc + "&l7C" + CrLf + Esc + "&l8C";
    // the box row of type 4, then CR LF and a short line end
    const std::string p = Esc + "*p10X";
    // The cursor move at both ends ties the match to a whole line. The first box stands 2 x 11 +
    // 12 x 12 = 166/120 inch from the left offset, the second eight characters, 96/120 inch,
    // further on.
    EXPECT_NE(text.find(p + Esc + "&k11H  " + Esc + "&k12H" + std::string(12, ' ') + "\xDC " + std::string(6, ' ') + "\xDC " +
                        CrLf + shortEnd + p),
              std::string::npos);

    // across on form 6: after the seventh row of each panel the wider gap, at the 7/120-inch index
    TDriverRun across(TGame::Enalotto, HPHorizontal, 6);
    across.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(across.Print(file));
    // One blank 8/120 inch wide, after which the character width must go back to 7/120 or every
    // later cell would drift.
    const std::string wide = Esc + "&k8H " + Esc + "&k7H";
    const std::string a = across.Text();
    size_t line = a.find(Esc + "*p10X" + "      ");
    ASSERT_NE(line, std::string::npos);
    size_t count = 0;
    // The count stops at the CR LF of this line, so gaps of later lines do not add to it.
    for (size_t at = a.find(wide, line); at != std::string::npos && at < a.find(CrLf, line); at = a.find(wide, at + 1)) ++count;
    EXPECT_EQ(count, 5u);
}

TEST_F(EnalottoHP, MarksFallInTheCellsOfTheSlipLengthwise)
{
    // The numbers sit around the short feeds and at the panel's edges: 3 and 4 lie on either side
    // of one, 9 comes between two, 90 is the last cell.
    const std::vector<std::vector<int>> columns = {{1, 3, 4, 5, 9, 90}, {15, 16, 30, 31, 74, 75}};
    TDriverRun run(TGame::Enalotto, HPVertical, 0);
    run.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(run.Print(EnalottoFile(columns)));
    const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
    // 12/120 inch a character, two a cell; the panels 2 x 11/120 + 2 x 12/120 apart; the lines 21/48
    // inch, 20/48 after rows 3, 5, 8, 9, 11, 13 and 15
    const int64_t ch = Units(12, 120), left = Units(10, 300);
    // Six cells of two characters and then the space between the panels: in 1/10800 inch, 360 +
    // 12960 + 1980 + 2160 = 17460.
    const int64_t panel2 = left + 12 * ch + 2 * Units(11, 120) + 2 * ch;
    // Adds up the feeds above a row: row 1 is at 28260, row 4 at 28260 + 2 x 4725 + 4500 = 42210.
    // The short feed after row 15 lies below the last mark and does not count.
    auto y = [](int row) {
        int64_t at = Units(135, 300) + 4 * Units(21, 48) + Units(20, 48);
        for (int r = 1; r < row; ++r) at += r == 3 || r == 5 || r == 8 || r == 9 || r == 11 || r == 13 ? Units(20, 48) : Units(21, 48);
        return at;
    };
    std::vector<TPagePlace> places;
    // The numbers run down the panel, 15 to a column, and the division must come before the
    // multiplication: 90 gives column 89 / 15 = 5, ten characters to the right, and row 89 % 15 +
    // 1 = 15.
    for (size_t c = 0; c < columns.size(); ++c)
        for (int n : columns[c]) places.push_back({(c == 0 ? left : panel2) + (n - 1) / 15 * 2 * ch, y((n - 1) % 15 + 1)});
    EXPECT_EQ(MarksExactlyAt(d, 0, places, [](const TPrintedGlyph& g) { return g.Char == 0xDC; }), "");
}

// The right block of the receipt across: its lines (1..) on each page, trailing blanks cut.
std::vector<std::vector<std::string>> RightBlocks(const std::string& text, size_t pages)
{
    std::vector<std::vector<std::string>> blocks;
    size_t at = text.size();
    std::vector<std::string> found;
    // Steps back over pages + 1 form feeds, to the one that ended the last slip; the stream must
    // hold at least that many.
    for (size_t i = 0; i <= pages; ++i) at = text.rfind('\x0C', at - 1);
    for (size_t page = 0; page < pages; ++page) {
        const size_t end = text.find('\x0C', at + 1);
        std::vector<std::string> lines;
        const std::string p = Esc + "*p10X";
        for (size_t l = text.find(p, at); l != std::string::npos && l < end; l = text.find(p, l + 1)) {
            // The left block takes the first 50 characters after the cursor move, so each line
            // must be at least that long.
            std::string right = text.substr(l + p.size() + 50, text.find(CrLf, l) - l - p.size() - 50);
            while (!right.empty() && right.back() == ' ') right.pop_back();
            // Blank lines are kept, so an entry's index plus one is its line on the page.
            lines.push_back(right);
        }
        blocks.push_back(lines);
        at = end;
    }
    return blocks;
}

TEST_F(EnalottoHP, TheReceiptAcrossGoesOnASecondPageRatherThanOffTheFirst)
{
    world.NoReceiptLabel();
    struct Case {
        int numbers;
        std::vector<std::vector<std::string>> right;
    };
    const Case cases[] = {
        {45,
         {{"Sistema: PROVA", "", "NUMERI IN GIOCO", " 1  2  3  4  5  6  7  8  9 10", "11 12 13 14 15 16 17 18 19 20",
           "21 22 23 24 25 26 27 28 29 30", "31 32 33 34 35 36 37 38 39 40", "41 42 43 44 45", "", "SCHEDINE: 8", "",
           "Costo: L.8000"}}},
        {50,
         {{"Sistema: PROVA", "", "NUMERI IN GIOCO", " 1  2  3  4  5  6  7  8  9 10", "11 12 13 14 15 16 17 18 19 20",
           "21 22 23 24 25 26 27 28 29 30", "31 32 33 34 35 36 37 38 39 40", "41 42 43 44 45 46 47 48 49 50", "", "",
           "SCHEDINE: 9", ""},
          {"Costo: L.9000"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> columns;
        for (int first = 1; first <= c.numbers; first += 6) {
            std::vector<int> column;
            // Past the last number the column takes numbers from the one before: for 45 it is 43,
            // 44, 45, 40, 41, 42. It keeps six different numbers and adds none to those in play.
            for (int n = first; n < first + 6; ++n) column.push_back(n <= c.numbers ? n : n - 6);
            columns.push_back(column);
        }
        TDriverRun run(TGame::Enalotto, HPHorizontal, 0);
        run.Settings.ColumnsPerSlip = "1";
        // Answers the question about completing the last slip, so the slips stay at 8 and 9 and
        // the costs at 8000 and 9000 lire.
        print.Answer({cmNo});
        ASSERT_TRUE(run.Print(EnalottoFile(columns)));
        EXPECT_EQ(RightBlocks(run.Text(), c.right.size()), c.right) << c.numbers;
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
        // RightBlocks takes the number of pages as given; this checks it, with one form feed for
        // each slip and each receipt page: 8 + 1 and 9 + 2.
        EXPECT_EQ(d.FormFeeds, int(columns.size() + c.right.size())) << c.numbers;
    }
}

TEST_F(EnalottoHP, TheTwoGroupSlipsPrintLengthwiseOnly)
{
    const std::vector<uint8_t> file = EnalottoFile(SixNumberColumns(2));
    TDriverRun across(TGame::Enalotto, HPHorizontal, 2);
    across.Settings.ColumnsPerSlip = "2";
    print.Answer({cmOK});
    // Print returns true for a refused print as well, so only the empty stream shows that nothing
    // was sent.
    ASSERT_TRUE(across.Print(file));
    EXPECT_TRUE(across.Bytes.empty());
    TDriverRun lengthwise(TGame::Enalotto, HPVertical, 2);
    lengthwise.Settings.ColumnsPerSlip = "2";
    ASSERT_TRUE(lengthwise.Print(file));
    EXPECT_FALSE(lengthwise.Bytes.empty());
    // The one box comes from the print across; the lengthwise print must add none.
    EXPECT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.unexpected, 0);
}

}  // namespace
