// The progress window as the user sees it: the fixed texts of each game and option, the counters with
// their thousands dots at their column, the bar, the final figures, and the keys that stop the run.
#include <gtest/gtest.h>

#include "core/game_tables.h"
#include "expand/expansion_progress_window.h"
#include "tests/tv/control_fixture.h"
#include "tv/codepage.h"
#include "ui/click_button.h"
#include "ui/elapsed_time_view.h"

namespace {

// Each test opens the real window on a memory screen, feeds it counters or events and compares
// whole rows of screen text; the window writes its stop requests into the fixture's run state,
// where a test reads them back.
class ProgressWindowTest : public ::testing::Test {
protected:
    // The window goes into the desktop and is flushed before it is returned, so a test can read
    // the fixed texts at once. The pointer is overwritten by the next call, so a test that opens
    // several windows must remove the earlier one first.
    TExpansionProgressWindow* Open(TProgressLayout layout)
    {
        window = new TExpansionProgressWindow(layout, state);
        TProgram::Desktop->Insert(window);
        t.app->Flush();
        return window;
    }
    // The row of the window's inside, as the screen shows it from the texts' column.
    std::string Row(int row, int width = 43)
    {
        // Without the flush, what ShowRunning or ShowFinal has just changed might not be on the
        // screen yet.
        t.app->Flush();
        std::string s = ScreenText(t.driver, window, {2, row}, width);
        // Only blanks at the end are cut. The default 43 cells end on the dividing line, so an
        // empty row still reads as 42 blanks and the line, not as an empty string.
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }

    TTestScreen t;
    ExpansionRunState state;
    TExpansionProgressWindow* window = nullptr;
};

TEST_F(ProgressWindowTest, RunningCountersAndBar)
{
    Open({TGame::Totocalcio, OptionProgress, 0, 0, 1});
    EXPECT_EQ(window->Origin, TPoint(8, 1));  // centred in the desktop of 80 x 23
    EXPECT_EQ(Row(1), "Colonne Integrale    : 0                  │");
    EXPECT_EQ(Row(5), "Tempo di Calcolo     : 00:00:00.00        │");
    EXPECT_EQ(Row(7), "      │░░░░▒░░░░▒░░░░▒░░░░▒░░░░▒│         │");
    EXPECT_EQ(Row(10), "                                          │");
    EXPECT_EQ(Row(15), "                                          │");
    EXPECT_EQ(Row(19), "Numero Schedine      : 0                  │");

    ExpansionCounters c;
    c.FullColumnCount = 1594323;
    c.ColumnsTried = 63773;
    c.AcceptedColumnCount = 1234;
    c.AcceptedColumnsCost = 308500;
    // 63,773 of 1,594,323 columns is about 4%, one cell of 25, yet three cells must fill: the
    // running bar follows ProgressCells and is not worked out from the counters.
    c.ProgressCells = 3;
    window->ShowRunning(c);
    EXPECT_EQ(Row(1), "Colonne Integrale    : 1.594.323          │");
    EXPECT_EQ(Row(2), "Colonne Sviluppate   : 63.773             │");
    EXPECT_EQ(Row(3), "Colonne Condizionato : 1.234              │");
    EXPECT_EQ(Row(4), "Costo Lire           : 308.500            │");
    EXPECT_EQ(Row(7), "      │███░▒░░░░▒░░░░▒░░░░▒░░░░▒│         │");
    // The values are white on light grey.
    EXPECT_EQ(t.driver.AttrAt(window->Origin.x + 25, window->Origin.y + 2), 0x7F);
    EXPECT_EQ(window->Button->Title, "Stop");
    EXPECT_EQ(window->Button->HelpCtx, 2330);
}

TEST_F(ProgressWindowTest, CountersOnlyWithTheProgressDisplay)
{
    // With no OptionProgress in the layout, the counter rows keep their opening 0 while the bar
    // still advances.
    Open({TGame::Totip, 0, 0, 0, 1});
    ExpansionCounters c;
    c.FullColumnCount = 531441;
    c.ProgressCells = 25;
    window->ShowRunning(c);
    EXPECT_EQ(Row(1), "Colonne Integrale    : 0                  │");
    EXPECT_EQ(Row(7), "      │█████████████████████████│         │");
}

TEST_F(ProgressWindowTest, FinalFigures)
{
    // The last layout value is the number of shares: 250,000 over 3 gives the 83.333 per share
    // expected below.
    Open({TGame::Totocalcio, OptionProgress, 0, 0, 3});
    ExpansionCounters c;
    c.FullColumnCount = 3888;
    c.ColumnsTried = 3888;
    c.AcceptedColumnCount = 1000;
    c.AcceptedColumnsCost = 250000;
    // ProgressCells is still 0 here, so the full bar comes from ShowFinal itself. The note is the
    // accepted share, 1000 of 3888 = 25.7%, and the slips are 1000 / 4 = 250.
    window->ShowFinal(c);
    EXPECT_EQ(Row(3), "Colonne Condizionato : 1.000              │");
    EXPECT_EQ(Row(7), "      │█████████████████████████│( 25.7%) │");
    EXPECT_EQ(Row(18), "Costo per Quota Lire : 83.333             │");
    EXPECT_EQ(Row(19), "Numero Schedine      : 250                │");
    // The same button changes from Stop to OK and takes its own help context; the tildes mark K as
    // its hot key.
    window->ShowProgressEnd();
    EXPECT_EQ(window->Button->Title, "O~K~");
    EXPECT_EQ(window->Button->HelpCtx, 2331);

    // A cost that overflowed carries its mark; nothing tried gives no share.
    c = {};
    // The mark shows as a lower bound, and the share keeps the sign: 2,147,483,200 / 3 =
    // 715,827,733, rounded down. The counters were reset, so ColumnsTried is 0 and the note must
    // not divide by it.
    c.AcceptedColumnsCost = CostOverflowMark;
    window->ShowFinal(c);
    EXPECT_EQ(Row(4), "Costo Lire           : >2.147.483.200     │");
    EXPECT_EQ(Row(18), "Costo per Quota Lire : >715.827.733       │");
    EXPECT_EQ(Row(19), "Numero Schedine      : 0                  │");
    EXPECT_EQ(window->BarNote(), "(   0%)");
}

TEST_F(ProgressWindowTest, LottoHasNoCosts)
{
    // The cost and slip rows are blank from the opening, and stay blank after ShowFinal even
    // though it is handed a cost and five columns.
    Open({TGame::Lotto, OptionProgress, 0, 0, 1});
    EXPECT_EQ(Row(4), "                                          │");
    EXPECT_EQ(Row(18), "                                          │");
    EXPECT_EQ(Row(19), "                                          │");
    ExpansionCounters c;
    c.AcceptedColumnCount = 5;
    c.AcceptedColumnsCost = 5000;
    window->ShowFinal(c);
    EXPECT_EQ(Row(4), "                                          │");
    EXPECT_EQ(Row(19), "                                          │");
}

TEST_F(ProgressWindowTest, ReductionAndCondensationBlocks)
{
    // The third layout value is the reduction method and the fourth counts from zero: with method
    // 1, 0 gives N-1 and 2 gives N-3. Method 2 is labelled M.R. and leaves the row of tries blank;
    // Lotto names its guarantee instead.
    const struct {
        TProgressLayout layout;
        int row;
        const char* text;
    } cases[] = {
        {{TGame::Totocalcio, OptionReduce, 1, 0, 1}, 10, "Colonne Ridotto N-1  : 0                  │"},
        {{TGame::Totocalcio, OptionReduce, 1, 2, 1}, 10, "Colonne Ridotto N-3  : 0                  │"},
        {{TGame::Totip, OptionReduce, 1, 1, 1}, 13, "Tentativo N.         : 0                  │"},
        {{TGame::Totocalcio, OptionReduce, 2, 0, 1}, 10, "Colonne Ridotto M.R. : 0                  │"},
        {{TGame::Totocalcio, OptionReduce, 2, 0, 1}, 13, "                                          │"},
        {{TGame::Lotto, OptionReduce, 1, 2, 1}, 10, "Colonne Gar. Terno   : 0                  │"},
        {{TGame::Lotto, OptionReduce, 1, 2, 1}, 11, "                                          │"},
        {{TGame::Lotto, OptionReduce, 1, 2, 1}, 12, "Rapporto Riduzione   : 0                  │"},
        {{TGame::Totocalcio, OptionCondense, 0, 0, 1}, 15, "Colonne Accorpate    : 0                  │"},
        {{TGame::Totocalcio, OptionCondense, 0, 0, 1}, 16, "Concentrazione       : 0                  │"},
    };
    for (const auto& c : cases) {
        Open(c.layout);
        EXPECT_EQ(Row(c.row), c.text) << c.layout.Game << " " << c.layout.ReductionMethod << " " << c.row;
        // Delete only takes the window out of the desktop, so it is freed separately, and in this
        // order: freed first, it would leave the desktop holding a dangling pointer.
        TProgram::Desktop->Delete(window);
        delete window;
        window = nullptr;
    }
}

TEST_F(ProgressWindowTest, StopAndTheEndOfAReductionTry)
{
    Open({TGame::Totocalcio, OptionProgress, 0, 0, 1});
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbAltF1;
    // Alt+F1 is handed straight to the window and asks to end only the reduction try, not the run.
    window->HandleEvent(e);
    EXPECT_EQ(state.StopRequest.load(), StopReductionTry);
    // Esc presses the Stop button, whose command asks for the stop.
    t.driver.PushKey(kbEsc);
    t.app->GetEvent(e);
    window->HandleEvent(e);
    // The button's command may arrive as a later event, so a few more are pumped; the limit of
    // three makes a lost command fail the test instead of looping forever. StopRun must replace
    // the StopReductionTry left from above.
    for (int i = 0; i < 3 && state.StopRequest.load() != StopRun; ++i) {
        t.app->GetEvent(e);
        window->HandleEvent(e);
    }
    EXPECT_EQ(state.StopRequest.load(), StopRun);
}

TEST(ProgressFigures, SlipsSharesAndClock)
{
    EXPECT_EQ(SlipCount(TGame::Totocalcio, 0), 0u);
    EXPECT_EQ(SlipCount(TGame::Totocalcio, 4), 1u);
    // A started slip counts as a whole one: 5 columns at 4 to a slip need 2.
    EXPECT_EQ(SlipCount(TGame::Totocalcio, 5), 2u);
    // Totip fits more columns on a slip: at 4 each, 17 would need 5.
    EXPECT_EQ(SlipCount(TGame::Totip, 17), 3u);
    EXPECT_EQ(CostPerShare(1000, 3), 333u);
    EXPECT_EQ(CostPerShare(1001, 2), 501u);  // halves go up
    // Zero shares leave the cost undivided.
    EXPECT_EQ(CostPerShare(1000, 0), 1000u);
    EXPECT_EQ(TElapsedTimeView::ElapsedText(0), "00:00:00.00");
    // The clock counts hundredths of a second: 360000 is one hour, 6000 a minute and 100 a second,
    // so the sum reads 1 h, 2 min, 3 s and 7 hundredths.
    EXPECT_EQ(TElapsedTimeView::ElapsedText(360000 + 6000 * 2 + 300 + 7), "01:02:03.07");
}

}  // namespace
