// The distribution windows as the screen shows them: the percentage text, the 28 kinds of the sign
// games' window, the list windows of every game, the tables of static texts, the dialogs drawn in
// place and the guaranteed wins.
#include <gtest/gtest.h>

#include "check/distribution_lists.h"
#include "check/distribution_tables.h"
#include "check/distribution_windows.h"
#include "check/guaranteed_wins_window.h"
#include "check/sign_distribution_dialog.h"
#include "core/forecast_1x2.h"
#include "core/weekly_data_records.h"
#include "tests/ui/dialog_driver.h"
#include "ui/string_collections.h"

namespace {

// The screen row y of a view as its code page 437 characters, trailing blanks cut.
std::string Row(const TMemoryDriver& driver, const TView* v, int y)
{
    // One byte per screen cell, left in code page 437, so that an index into the string is also a
    // column of the view.
    std::string s;
    for (int x = 0; x < v->Size.x; ++x) {
        // The driver knows only screen coordinates; going through the view lets the tests give
        // positions relative to its own corner.
        const TPoint g = v->MakeGlobal({x, y});
        s += char(driver.CharAt(g.x, g.y));
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The text at column x of row y of the view, as long as expected (UTF-8) is.
std::string At(const TMemoryDriver& driver, const TView* v, int x, int y, std::string_view expected)
{
    // Row cuts trailing blanks, so the padding gives back those that expected may end with and
    // keeps substr from throwing when x lies past the end of the text.
    const std::string row = Row(driver, v, y) + std::string(200, ' ');
    // The length is taken after conversion because a character such as ─ is three bytes in UTF-8
    // but fills one cell. The result goes back to UTF-8 to be compared with the literals.
    return Cp437ToUtf8(row.substr(size_t(x), Utf8ToCp437(expected).size()));
}

TEST(PercentOfTotalText, RoundsHalvesUpAndReadsZeroWithoutColumns)
{
    struct Case {
        uint32_t count, total;
        const char* text;
    };
    // 1 of 8 is 12.5 and gives 13, 1 of 200 is exactly 0.5 and gives 1, while 1 of 201 falls just
    // short and gives 0. A total of 0 gives 0 even with a count of 5.
    for (const Case& c : {Case{0, 0, "  0"}, Case{5, 0, "  0"}, Case{3, 3, "100"}, Case{1, 3, " 33"}, Case{2, 3, " 67"},
                          Case{1, 8, " 13"}, Case{7, 100, "  7"}, Case{0, 9, "  0"}, Case{1, 200, "  1"},
                          Case{1, 201, "  0"}})
        EXPECT_EQ(PercentOfTotalText(c.count, c.total), c.text) << c.count << " of " << c.total;
}

// Keeps a copy of the week's data and the forecast tables for the length of one test. The window
// receives only its kind, the game and the counts, and finds the team names and the forecast in
// these globals, so the tests have to change them.
class SignWindowTest : public ::testing::Test {
protected:
    SignWindowTest() : week_(WeeklyData()), forecast_(SignForecastTables()) {}
    // Runs even when an assertion ends the test early, so changed globals do not leak into the
    // next one.
    ~SignWindowTest() override
    {
        WeeklyData() = week_;
        SignForecastTables() = forecast_;
    }

private:
    TWeeklyData week_;
    ForecastTables1X2 forecast_;
};

TEST_F(SignWindowTest, ThePresenceOfTheSignsOnEachMatch)
{
    WeeklyData().Totocalcio.Matches[0].HomeTeam.Assign("JUVENTUS");
    WeeklyData().Totocalcio.Matches[0].AwayTeam.Assign("SAMPDORIA GEN");
    // All rows are emptied first: match 2 has no forecast, and its last column shows X2, the signs
    // that have columns. Match 1 shows 1X2 from its forecast although X has a count of 0.
    SignForecastTables().ForecastRowSets = {};
    SignForecastTables().ForecastRowSets[0] = 7;  // 1X2 in the forecast, X in no column
    TAnalysis1X2Counts c;
    c.ColumnCount = 8;
    // Matches count from 1 here, while the forecast rows count from 0. Slots 0, 1 and 3 hold the
    // signs 1, X and 2.
    c.SignCounts[1] = {5, 0, 0, 3};
    // The rounded shares are 13 and 88, which together pass 100; the remainder for the 1s would be
    // -1 and is held at 0.
    c.SignCounts[2] = {0, 1, 0, 7};
    TDialogDriver<TDistributionDialog> w(uint16_t(1), TGame::Totocalcio, c);
    w.Show();
    EXPECT_EQ(Cp437ToUtf8(w.d->Title), "Distribuzione segni 13 caselle");
    const TMemoryDriver& s = w.t.driver;
    EXPECT_EQ(At(s, w.d, 3, 1, " N. ──"), " N. ──");
    EXPECT_EQ(At(s, w.d, 4, 3, " 1"), " 1");
    // The two names and the hyphen make 22 characters, so the final N is dropped.
    EXPECT_EQ(At(s, w.d, 7, 3, "JUVENTUS-SAMPDORIA GE"), "JUVENTUS-SAMPDORIA GE") << "cut to 21";
    EXPECT_EQ(At(s, w.d, 29, 3, "5      0      3"), "5      0      3");
    // 3 of 8 rounds up to 38, and the 1s take what is left: 62.
    EXPECT_EQ(At(s, w.d, 51, 3, "62  0   38  1X2"), "62  0   38  1X2");
    // 1 of 8 is 12.5, 7 of 8 is 87.5: both round up, and the 1s never go below 0.
    EXPECT_EQ(At(s, w.d, 51, 4, "0   13  88  X2"), "0   13  88  X2");
    // Thirteen matches fill rows 3 to 15, which puts the closing line on row 16.
    EXPECT_EQ(Row(s, w.d, 16), Row(s, w.d, 2)) << "the closing line";
}

TEST_F(SignWindowTest, WithoutColumnsEveryPercentageIsZero)
{
    // The 1s normally take what is left of 100, so with no columns they would read 100 if this
    // case were not handled apart.
    const TAnalysis1X2Counts none;
    TDialogDriver<TDistributionDialog> w(uint16_t(1), TGame::Totip, none);
    w.Show();
    const TMemoryDriver& s = w.t.driver;
    EXPECT_EQ(Cp437ToUtf8(w.d->Title), "Distribuzione segni 12 caselle");
    for (int y = 3; y <= 14; ++y)
        EXPECT_EQ(At(s, w.d, 51, y, "0   0   0"), "0   0   0") << "row " << y;
    // Each race takes two rows, one for each arrival, so six races fill the twelve rows from 3 to
    // 14.
    EXPECT_EQ(At(s, w.d, 7, 3, " 1ª CORSA ( 1º Arr. )"), " 1ª CORSA ( 1º Arr. )");
    EXPECT_EQ(At(s, w.d, 7, 14, " 6ª CORSA ( 2º Arr. )"), " 6ª CORSA ( 2º Arr. )");
    EXPECT_EQ(At(s, w.d, 1, 15, std::string(60, ' ')), std::string(60, ' ')) << "twelve rows";
}

TEST_F(SignWindowTest, TheTablesLabelTheirValuesAndKeepToTheirRows)
{
    TAnalysis1X2Counts c;
    c.ColumnCount = 4;
    // The first index is the sign's slot, as in the sign counts: 0 is the 1s and 3 is the 2s. The
    // second is how many of that sign a column has.
    c.SignTotalCounts[0][13] = 4;
    c.SignTotalCounts[3][0] = 3;
    c.SignRunCounts[1][7] = 2;
    c.CentreDirectCounts[12] = 1;
    {
        TDialogDriver<TDistributionDialog> w(uint16_t(2), TGame::Totocalcio, c);
        w.Show();
        const TMemoryDriver& s = w.t.driver;
        EXPECT_EQ(At(s, w.d, 3, 1, " \"1\" Numero ─  % ── \"X\""), " \"1\" Numero ─  % ── \"X\"");
        // Value 13 is "D", on row 16; the count beside its label, the percentage and the bar.
        EXPECT_EQ(At(s, w.d, 5, 16, "D  4       100 ║"), "D  4       100 ║");
        // The table of the 2s: 3 of 4 columns have none, which is 75 percent.
        EXPECT_EQ(At(s, w.d, 43, 3, "0  3        75"), "0  3        75");
        // Values 0 to 13 take rows 3 to 16, so the line closes on row 17.
        EXPECT_EQ(At(s, w.d, 3, 17, "─────"), "─────");
    }
    // The pair gives each game's highest listed run, 7 or 6. A value stands on the row three below
    // its number, so the last label is on row 10 or 9.
    for (auto [game, last] : {std::pair{TGame::Totocalcio, 7}, std::pair{TGame::Totip, 6}}) {
        TDialogDriver<TDistributionDialog> w(uint16_t(17), game, c);
        w.Show();
        const TMemoryDriver& s = w.t.driver;
        EXPECT_EQ(At(s, w.d, 4, last + 3, std::to_string(last)), std::to_string(last));
        // Seven runs of X, 2 of 4 columns, on the row of value 7 that only Totocalcio has.
        EXPECT_EQ(At(s, w.d, 24, 10, "2         50 ║"), game == TGame::Totocalcio ? "2         50 ║" : "              ");
        // The 49 hyphens only tell At how many cells to read; what is compared is the drawn line.
        // It stays on row 11 for both games, so Totip has a blank row above it.
        EXPECT_EQ(At(s, w.d, 3, 11, std::string(49, '-')), "─────────────────────────────────────────────────")
            << "the closing line on row 11";
        EXPECT_EQ(At(s, w.d, 52, 11, " "), " ");
    }
    {
        TDialogDriver<TDistributionDialog> w(uint16_t(14), TGame::Totocalcio, c);
        w.Show();
        const TMemoryDriver& s = w.t.driver;
        EXPECT_EQ(At(s, w.d, 4, 3, "2"), "2") << "the centres start from 2";
        // With the list starting from 2, value 12, written C, falls on row 13; 1 of 4 columns is
        // 25 percent.
        EXPECT_EQ(At(s, w.d, 4, 13, "C    1         25"), "C    1         25");
        EXPECT_EQ(At(s, w.d, 3, 14, "─"), "─");
    }
}

TEST(DistributionLists, TheLinesOfEachListWindow)
{
    TAnalysis1X2Record formulas;
    // The formula table and the counts share their index: slot 1 is 13-0-0, written D 0 0, and
    // slot 25 is 7-3-3. Formulas with no column are left out of the list.
    formulas.FormulaCount = BuildFormulaTable(13, formulas.FormulaTable);
    formulas.Counts.ColumnCount = 3;
    formulas.Counts.FormulaCounts[1] = 1;
    formulas.Counts.FormulaCounts[25] = 2;
    const TDistributionListWindow derived = DerivedFormulaWindow1X2(formulas);
    ASSERT_EQ(derived.Lists.size(), 1u);
    EXPECT_EQ(derived.Lists[0].Lines, (std::vector<std::string>{" D  0  0  :      1   33  ", " 7  3  3  :      2   67  "}));

    TAnalysisTotogolCounts t;
    t.ColumnCount = 1;
    // 228 is the sum of 25 to 32 and 36 that of 1 to 8, the highest and lowest sums of eight
    // different boxes out of 32. Both ends of the range must appear.
    t.SumCounts[228] = 1;
    t.SumCounts[36] = 1;
    const std::vector<std::string> sums = SumWindowTotogol(t).Lists[0].Lines;
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums.back(), "228   :        1  100    ") << "the last value of the list";
    EXPECT_EQ(PositionsWindowTotogol(t).Lists.size(), 8u);
    EXPECT_TRUE(PercentageSumsWindowTotogol(t).Lists[0].Lines.empty());

    TAnalysisTrisCounts tris;
    tris.ColumnCount = 2;
    tris.ProductClassCounts[0] = 1;
    // Class k covers the products from 100k + 1 to 100k + 100, so class 243 reads 24301-24400.
    tris.ProductClassCounts[243] = 1;
    tris.HorsePlaceCounts[2][7] = 2;
    tris.HorsePlaceCounts[4][7] = 2;
    // 5 is 101 in binary and reads D P D: a set bit is D and a clear one P, highest bit first.
    tris.EvenOddFormulaCounts[5] = 2;
    // 3 is 011 in binary: the clear high bit gives C and the two set bits give D.
    tris.RisingFallingFormulaCounts[3] = 1;
    EXPECT_EQ(ProductWindowTris(tris).Lists[0].Lines,
              (std::vector<std::string>{"   1- 100  :    1   50             ", "24301-24400  :    1   50           "}));
    // Each 2100 is a count of 2 directly followed by 100 percent, with no blank between them.
    // Slots 2 and 4 of the place index fill the second and fourth pairs.
    EXPECT_EQ(HorsesWindowTris(tris).Lists[0].Lines,
              (std::vector<std::string>{" 7 :    0  0     2100     0  0     2100  "}));
    EXPECT_EQ(EvenOddFormulaWindowTris(tris).Lists[0].Lines, (std::vector<std::string>{"D P D :    2  100                  "}));
    EXPECT_EQ(RisingFallingFormulaWindowTris(tris).Lists[0].Lines,
              (std::vector<std::string>{" C  D  D  :    1   50              "}));
    // The window's texts are held in code page 437, so the arrows of the literal must be converted
    // before comparing.
    EXPECT_EQ(RisingFallingFormulaWindowTris(tris).Lists[0].Heading, Utf8ToCp437("1→22→31→3    Num    % "));
    const TDistributionListWindow distances = DistancesWindowTris(tris);
    EXPECT_EQ(distances.Lists.size(), 3u);
    EXPECT_EQ(distances.Width, 71);

    TAnalysisLottoEnalottoCounts n;
    n.ColumnCount = 4;
    n.EvenCounts[3] = 4;
    n.OddCounts[2] = 4;
    n.LongestConsecutiveRunCounts[2] = 1;
    n.PositionCounts[1][5] = 4;
    const std::vector<std::string> evenOdd = EvenOddWindowLottoEnalotto(n, 1).Lists[0].Lines;
    ASSERT_EQ(evenOdd.size(), 11u) << "every row 0..10, also those of no column";
    EXPECT_EQ(evenOdd[2], " 2 :       0   0        4 100      ");
    EXPECT_EQ(evenOdd[3], " 3 :       4 100        0   0      ");
    EXPECT_EQ(SequenceWindowLottoEnalotto(n, 1).Lists[0].Lines[2], " 2 :       1  25                   ");
    const TDistributionListWindow positions = PositionsWindowLottoEnalotto(n);
    // Positions are counted from 1 in the counts and from 0 in the lists: PositionCounts[1] feeds
    // Lists[0], and Lists[3] is headed 4a.
    ASSERT_EQ(positions.Lists.size(), 6u);
    EXPECT_EQ(positions.Lists[0].Lines, (std::vector<std::string>{" 5:       4 100   "}));
    EXPECT_TRUE(positions.Lists[5].Lines.empty());
    EXPECT_EQ(positions.Lists[3].Heading, "  4a Posizione   ");
}

TEST(DistributionLists, TheWindowShowsItsHeadsLinesAndButtons)
{
    TTestScreen t;
    TAnalysisTotogolCounts c;
    c.ColumnCount = 2;
    c.BoxCounts[1] = 2;
    c.BoxCounts[32] = 1;
    // Holds the collections behind the list boxes. Declared before the dialog, it is destroyed
    // after it, so the boxes never outlive their lines.
    std::vector<std::unique_ptr<TUnsortedStringCollection>> lists;
    std::unique_ptr<TDialog> d = BuildDistributionListWindow(BoxPresenceWindowTotogol(c), lists);
    TProgram::Desktop->Insert(d.get());
    // No event loop runs here, so the drawing has to be pushed to the driver before its cells are
    // read.
    t.app->Flush();
    EXPECT_EQ(Cp437ToUtf8(d->Title), "Presenze 32 Caselle");
    EXPECT_EQ(d->Size.x, 38);
    // The label and the list box both draw their texts one column in.
    EXPECT_EQ(At(t.driver, d.get(), 6, 2, " Cas.        Col.    %"), " Cas.        Col.    %");
    EXPECT_EQ(At(t.driver, d.get(), 7, 3, " 1    :        2  100   "), " 1    :        2  100   ");
    // Box 32 comes right under box 1 because boxes that no column uses get no line.
    EXPECT_EQ(At(t.driver, d.get(), 7, 4, "32    :        1   50   "), "32    :        1   50   ");
    EXPECT_TRUE(t.driver.Contains("O K") || t.driver.Contains("OK"));
    // The unique_ptr still owns the dialog: it must leave the desktop before it is destroyed.
    TProgram::Desktop->Delete(d.get());
}

TEST(DistributionTables, TheCPDFormulasOfBothGames)
{
    TAnalysis1X2Counts c;
    c.ColumnCount = 5;
    // The three indexes pick the formula P - P - P, with all 5 columns, so its row reads 100
    // percent where the game has that row.
    c.CPDFormulaCounts[1][1][1] = 5;
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        TTestScreen t;
        std::unique_ptr<TDialog> d = FormulaCPDDistributionDialog1X2(c, game);
        TProgram::Desktop->Insert(d.get());
        t.app->Flush();
        const std::string line = "───────────────────-─────────";
        EXPECT_EQ(At(t.driver, d.get(), 5, 14, " D - D - D :       0   0"), " D - D - D :       0   0");
        if (game == TGame::Totocalcio) {
            // The counts are the same for both games, yet Totocalcio has no row for P - P - P: the
            // list ends at row 14 with D - D - D.
            EXPECT_EQ(d->Size.y, 19);
            EXPECT_EQ(At(t.driver, d.get(), 4, 15, line), line) << "twelve rows, then the closing line";
        } else {
            // The thirteenth row stands above the closing line, in a window one row taller.
            EXPECT_EQ(d->Size.y, 20);
            EXPECT_EQ(At(t.driver, d.get(), 5, 15, " P - P - P :       5 100"), " P - P - P :       5 100");
            EXPECT_EQ(At(t.driver, d.get(), 4, 16, line), line);
        }
        TProgram::Desktop->Delete(d.get());
    }
}

TEST(DistributionTables, TheTotogolTablesAndDialogs)
{
    TAnalysisTotogolCounts c;
    c.ColumnCount = 1;
    // The first index is the length of a run and the second how many such runs a column has. The
    // one column here has a single run of 8 and none of the lengths 1 to 7, so row 0 reads 1 under
    // those seven and row 1 reads 1 under the eighth.
    c.ExactRunCounts[8][1] = 1;
    for (int L = 1; L <= 7; ++L) c.ExactRunCounts[size_t(L)][0] = 1;
    c.EvenCounts[8] = 1;
    c.RemainderBy9Counts[8] = 1;
    TTestScreen t;
    {
        std::unique_ptr<TDialog> d = ExactConsecutivesDistributionDialogTotogol(c);
        TProgram::Desktop->Insert(d.get());
        t.app->Flush();
        EXPECT_EQ(At(t.driver, d.get(), 4, 3, "0:       1       1       1       1       1       1       1       0 "), "0:       1       1       1       1       1       1       1       0 ");
        EXPECT_EQ(At(t.driver, d.get(), 4, 4, "1:       0       0       0       0       0       0       0       1 "), "1:       0       0       0       0       0       0       0       1 ");
        TProgram::Desktop->Delete(d.get());
    }
    {
        // This dialog lives on the stack, so the Delete at the end of the block must come before
        // the scope closes, or the desktop would keep a pointer to a dead view.
        TEvenOddFormulaDistributionDialog d(c);
        TProgram::Desktop->Insert(&d);
        t.app->Flush();
        EXPECT_EQ(At(t.driver, &d, 4, 3, "8-0  1        100 "), "8-0  1        100 ");
        // The evens come first and go down from 8 to 0, nine rows from 3 to 11.
        EXPECT_EQ(At(t.driver, &d, 4, 11, "0-8  0          0 "), "0-8  0          0 ");
        TProgram::Desktop->Delete(&d);
    }
    {
        TRemaindersDistributionDialog d(c);
        TProgram::Desktop->Insert(&d);
        t.app->Flush();
        EXPECT_EQ(At(t.driver, &d, 39, 11, "8   1      100 "), "8   1      100 ");
        EXPECT_EQ(At(t.driver, &d, 3, 6, std::string(17, ' ')), std::string(17, ' ')) << "the remainders by 3 stop at 2";
        TProgram::Desktop->Delete(&d);
    }
}

TEST(GuaranteedWinsWindow, TheCellsHighestFirstOverTheDevelopedColumns)
{
    TGuaranteedWins wins;
    wins.Totocalcio[1][4] = 7;
    wins.Totocalcio[0][2] = 3;
    // The percentages are taken over the sum of the cells, 7 + 3 = 10, and the higher first index
    // is listed first.
    EXPECT_EQ(GuaranteedWinsWindow(TGame::Totocalcio, wins).Lists[0].Lines,
              (std::vector<std::string>{"  1   4       7  70.00   ", "  0   2       3  30.00   "}));
    // The same object serves the next game, and cells left over would enter its total.
    wins.Clear();
    // The total is 1 + 1 + 2 = 4. A cell of the main table has no count for the third column and
    // shows dots there, while the Rest table gives that count by its index, from 255 down to 0.
    wins.Totogol[0][3] = 1;
    wins.TotogolRest[255] = 1;
    wins.TotogolRest[0] = 2;
    const TDistributionListWindow totogol = GuaranteedWinsWindow(TGame::Totogol, wins);
    EXPECT_EQ(totogol.Lists[0].Lines, (std::vector<std::string>{" 0  3 ...     1  25.00   ", " 0  0 255     1  25.00   ",
                                                                 " 0  0   0     2  50.00   "}));
    EXPECT_EQ(totogol.Lists[0].Heading, "  8  7   6    N.      % ");
    wins.Clear();
    wins.TotipRest[4] = 1;
    EXPECT_EQ(GuaranteedWinsWindow(TGame::Totip, wins).Lists[0].Lines, (std::vector<std::string>{" 0  0  4     1  100.00   "}));
    // The Totip cell is still set, but Enalotto does not read it, so its list is empty.
    EXPECT_TRUE(GuaranteedWinsWindow(TGame::Enalotto, wins).Lists[0].Lines.empty());
}

}  // namespace
