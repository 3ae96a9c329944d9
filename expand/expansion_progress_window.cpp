// The expansion progress window.
#include "expand/expansion_progress_window.h"

#include <cstdio>

#include "core/formatting.h"
#include "core/game_tables.h"
#include "tv/codepage.h"
#include "tv/drawbuffer.h"
#include "ui/click_button.h"
#include "ui/elapsed_time_view.h"

namespace {

// The values are written white on light grey, as the counters always were.
constexpr uint8_t ValueAttribute = 0x7F;
// Labels start here and put their "0" at index 23, so it lands on column 2 + 23 = 25, which is
// ValueColumn: values written there cover it exactly.
constexpr int TextColumn = 2;
// The window is 21 rows high; less its two frame rows, 19 remain for text.
constexpr int Rows = 19;
constexpr uint8_t FullCell = 219;
// The dialog palette's entry of static texts.
constexpr uint8_t StaticTextColor = 6;

// An empty row still carries the closing line at index 42, so the vertical rule runs unbroken
// beside rows that have no label.
const std::string& Blank()
{
    static const std::string s = std::string(42, ' ') + "│"_cp;
    return s;
}

const std::string& Rule()
{
    static const std::string s = std::string(42, '\xC4') + "│"_cp;
    return s;
}

// The converted text has one byte a cell, which lets the drawing code take a string's size as its
// width.
std::string Line(const char* utf8)
{
    return Utf8ToCp437(utf8);
}

std::string Ratio(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%8.2f", value);
    return text;
}

std::string Count(uint32_t n)
{
    return FormatThousands(int64_t(n));
}

}  // namespace

// Rounds up without overflowing near the top of the range: at 8 columns a slip, 17 columns give 16
// / 8 + 1 = 3. Zero is returned first because columns - 1 would wrap.
uint32_t SlipCount(TGame game, uint32_t columns)
{
    if (columns == 0 || !IsGame(game))
        return 0;
    return (columns - 1) / GameFacts(game).ColumnsPerSlip + 1;
}

// Rounds halves up in whole numbers: cost 5 over 2 shares gives (10 + 2) / 4 = 3. The doubling is
// done in 64 bits because twice a large cost does not fit in 32. No shares count as one.
uint32_t CostPerShare(uint32_t cost, uint16_t shares)
{
    if (shares == 0)
        shares = 1;
    return uint32_t((uint64_t(cost) * 2 + shares) / (uint64_t(shares) * 2));
}

std::string CostText(uint32_t cost)
{
    return CostOverflowed(cost) ? ">" + Count(cost) : Count(cost);
}

TExpansionProgressWindow::TExpansionProgressWindow(const TProgressLayout& layout, ExpansionRunState& state)
    : TDialog(TRect(0, 1, 63, 22), "Sviluppo"), layout_(layout), state_(state)
{
    Flags = 0;
    Palette = wpGrayWindow;
    Options |= ofCentered;
    // The button sends cmCancel, the command HandleEvent turns into a stop of the run.
    Button = new TClickButton(TRect(47, 16, 59, 20), "Stop", cmCancel, bfNormal, kbEsc);
    Button->HelpCtx = hcExpansionStop;
    Insert(Button);
    Clock = new TElapsedTimeView(TRect(ValueColumn, 5, ValueColumn + 11, 6));
    Insert(Clock);
    Button->Select();
}

bool TExpansionProgressWindow::ProgressDisplayOn() const
{
    return (layout_.Options & OptionProgress) != 0;
}

// Gives the fixed text under the values, with a zero where a value will come. Its choice of rows
// must agree with the Show methods, which fill values by row number.
std::string TExpansionProgressWindow::RowText(int row) const
{
    const bool lotto = layout_.Game == TGame::Lotto;
    const bool reduce = (layout_.Options & OptionReduce) != 0;
    const bool condense = (layout_.Options & OptionCondense) != 0;
    switch (row) {
    case 1: return Line("Colonne Integrale    : 0                  │");
    case 2: return Line("Colonne Sviluppate   : 0                  │");
    case 3: return Line("Colonne Condizionato : 0                  │");
    case 4: return lotto ? Blank() : Line("Costo Lire           : 0                  │");
    case 5: return Line("Tempo di Calcolo     : 00:00:00.00        │");
    case 6: return Line("      ┌─%───────────────────────┐         │");
    case 7: return Line("      │░░░░▒░░░░▒░░░░▒░░░░▒░░░░▒│         │");
    case 8: return Line("      └─────────────────────────┘         │");
    case 9:
    case 14:
    case 17: return Rule();
    case 15: return condense ? Line("Colonne Accorpate    : 0                  │") : Blank();
    case 16: return condense ? Line("Concentrazione       : 0                  │") : Blank();
    case 18: return lotto ? Blank() : Line("Costo per Quota Lire : 0                  │");
    case 19: return lotto ? Blank() : Line("Numero Schedine      : 0                  │");
    default: break;
    }
    // Only rows 10 to 13 depend on the reduction. Any other row reaching this point lies outside
    // 1..19 and gets an empty text, which Draw skips.
    if (row < 10 || row > 13 || !reduce)
        return row >= 10 && row <= 13 ? Blank() : std::string();
    if (layout_.ReductionMethod == 2) {
        switch (row) {
        case 10: return Line("Colonne Ridotto M.R. : 0                  │");
        case 11: return Line("Costo Lire           : 0                  │");
        case 12: return Line("Rapporto Riduzione   : 0                  │");
        default: return Blank();
        }
    }
    if (row == 12)
        return Line("Rapporto Riduzione   : 0                  │");
    if (lotto) {
        static const char* const guarantees[5] = {
            "Colonne Gar. Cinquina: 0                  │", "Colonne Gar. Quaterna: 0                  │",
            "Colonne Gar. Terno   : 0                  │", "Colonne Gar. Ambo    : 0                  │",
            "Colonne Gar. Ambata  : 0                  │"};
        // The number of allowed errors picks the guarantee, 0 for Cinquina up to 4 for Ambata; a
        // larger setting falls back to the first label, keeping the index inside the table.
        return row == 10 ? Line(guarantees[layout_.AllowedErrors <= 4 ? layout_.AllowedErrors : 0]) : Blank();
    }
    switch (row) {
    case 10: {
        static const char* const reduced[3] = {"Colonne Ridotto N-1  : 0                  │",
                                               "Colonne Ridotto N-2  : 0                  │",
                                               "Colonne Ridotto N-3  : 0                  │"};
        // Allowed errors count from zero here, so 0 reads N-1 and 2 reads N-3; anything above 2
        // shows N-1.
        return Line(reduced[layout_.AllowedErrors <= 2 ? layout_.AllowedErrors : 0]);
    }
    case 11: return Line("Costo Lire           : 0                  │");
    default: return Line("Tentativo N.         : 0                  │");
    }
}

// Paints in layers: the dialog, the fixed texts, then the values and the bar over them. The order
// matters, since a label drawn later would put its zero back over the value.
void TExpansionProgressWindow::Draw()
{
    TDialog::Draw();
    for (int row = 1; row <= Rows; ++row) {
        const std::string text = RowText(row);
        if (!text.empty())
            WriteStr(TextColumn, row, text, StaticTextColor);
    }
    TDrawBuffer b;
    for (int row = 1; row <= Rows; ++row) {
        const std::string& v = values_[size_t(row)];
        if (v.empty())
            continue;
        b.MoveChar(0, ' ', ValueAttribute, int(v.size()));
        b.MoveStr(0, v, ValueAttribute);
        WriteBuf(ValueColumn, row, int(v.size()), 1, b);
    }
    if (barCells_ > 0) {
        b.MoveChar(0, char(FullCell), ValueAttribute, barCells_);
        WriteBuf(BarColumn, BarRow, barCells_, 1, b);
    }
    if (!barNote_.empty()) {
        b.MoveStr(0, barNote_, ValueAttribute);
        // The bar's 25 cells fill columns 9 to 33 and its frame stands at 34, so the note starts
        // at 35.
        WriteBuf(BarColumn + 26, BarRow, int(barNote_.size()), 1, b);
    }
}

void TExpansionProgressWindow::HandleEvent(TEvent& event)
{
    // Both tests are made before the dialog handles the event, because it may clear it and the
    // command or key would then be lost.
    const bool stop = event.What == evCommand && event.Command == cmCancel;
    const bool endTry = event.What == evKeyDown && event.KeyCode == kbAltF1;
    TDialog::HandleEvent(event);
    if (stop)
        state_.RequestStop(StopRun);
    if (endTry) {
        state_.RequestStop(StopReductionTry);
        ClearEvent(event);
    }
}

// The row must be 1..19: it indexes the array directly, unchecked, and entry 0 stays unused.
// Nothing shows until the next draw.
void TExpansionProgressWindow::SetValue(int row, std::string text)
{
    // The value covers what the fixed text had there, up to the closing line.
    if (text.size() < 18)
        text.append(18 - text.size(), ' ');
    values_[size_t(row)] = std::move(text);
}

void TExpansionProgressWindow::ShowCounters(const ExpansionCounters& c, bool final)
{
    SetValue(1, Count(c.FullColumnCount));
    SetValue(2, Count(c.ColumnsTried));
    SetValue(3, Count(c.AcceptedColumnCount));
    // Only the final figure gets the ">" of an overflowed cost; while running, the bare number is
    // shown.
    if (layout_.Game != TGame::Lotto)
        SetValue(4, final ? CostText(c.AcceptedColumnsCost) : Count(c.AcceptedColumnsCost));
}

void TExpansionProgressWindow::ShowRunning(const ExpansionCounters& c)
{
    if (ProgressDisplayOn())
        ShowCounters(c, false);
    // The bar moves even with the progress display off, and is held to its 25 cells so that it
    // cannot run over its frame.
    barCells_ = std::min<int>(c.ProgressCells, ProgressBarCells);
    DrawView();
}

void TExpansionProgressWindow::ShowReductionFigures(const ExpansionCounters& c)
{
    // Lotto, and Enalotto with method 2, show the reduced count itself; the other cases show the
    // best try so far, so the figure does not follow a try still under way.
    const bool lottoOrEnalotto2 =
        layout_.Game == TGame::Lotto || (layout_.Game == TGame::Enalotto && layout_.ReductionMethod == 2);
    const uint32_t reduced = lottoOrEnalotto2 ? c.ReducedColumnCount : c.BestReducedCount;
    const uint32_t cost = lottoOrEnalotto2 ? c.ReducedColumnsCost : c.BestReducedCost;
    SetValue(10, Count(reduced));
    if (layout_.Game != TGame::Lotto)
        SetValue(11, CostText(cost));
    // Accepted columns per column kept: 1200 reduced to 300 gives 4.00. Before the first reduced
    // column there is nothing to divide by.
    SetValue(12, reduced == 0 ? std::string("0") : Ratio(double(c.AcceptedColumnCount) / double(reduced)));
    if (layout_.ReductionMethod == 1 && layout_.Game != TGame::Lotto)
        SetValue(13, Count(c.ReductionTriesDone));
}

// MergedColumnCount is how many columns merging took away, so what remains is the difference: 1000
// columns with 600 merged leave 400, a concentration of 2.50. The starting count is the reduced
// one when a reduction ran.
void TExpansionProgressWindow::ShowCondensationFigures(const ExpansionCounters& c)
{
    const uint32_t count = (layout_.Options & OptionReduce) ? c.BestReducedCount : c.AcceptedColumnCount;
    // Unsigned subtraction would wrap if the merged figure were the larger, so that case gives 0.
    const uint32_t merged = count >= c.MergedColumnCount ? count - c.MergedColumnCount : 0;
    SetValue(15, Count(merged));
    SetValue(16, c.MergedColumnCount == 0 || merged == 0 ? std::string("    0.00") : Ratio(double(count) / double(merged)));
}

void TExpansionProgressWindow::ShowRunningReduction(const ExpansionCounters& c)
{
    if (ProgressDisplayOn())
        ShowReductionFigures(c);
    DrawView();
}

void TExpansionProgressWindow::ShowRunningCondensation(const ExpansionCounters& c)
{
    if (ProgressDisplayOn())
        ShowCondensationFigures(c);
    DrawView();
}

void TExpansionProgressWindow::ShowShareAndSlips(uint32_t cost, uint32_t count)
{
    if (layout_.Game == TGame::Lotto)
        return;
    const std::string share = Count(CostPerShare(cost, layout_.ShareCount));
    // The mark is decided on the whole cost, since a share of an overflowed cost can itself look
    // like an ordinary number.
    SetValue(18, CostOverflowed(cost) ? ">" + share : share);
    SetValue(19, Count(SlipCount(layout_.Game, count)));
}

// Cost and count start from the accepted columns and are replaced step by step: a reduction
// changes both, a condensation only the count. The share is then worked out from that cost and the
// slips from that count.
void TExpansionProgressWindow::ShowFinal(const ExpansionCounters& c)
{
    ShowCounters(c, true);
    barCells_ = ProgressBarCells;
    if (c.ColumnsTried == 0) {
        barNote_ = "(   0%)";
    } else {
        char text[32];
        // 250 accepted of 2000 tried reads "( 12.5%)". These eight characters end at column 42,
        // short of the closing line at 44.
        std::snprintf(text, sizeof text, "(%5.1f%%)", 100.0 * double(c.AcceptedColumnCount) / double(c.ColumnsTried));
        barNote_ = text;
    }
    const bool reduce = (layout_.Options & OptionReduce) != 0;
    uint32_t cost = c.AcceptedColumnsCost;
    uint32_t count = c.AcceptedColumnCount;
    if (reduce) {
        ShowReductionFigures(c);
        cost = c.BestReducedCost;
        count = c.BestReducedCount;
    }
    if (layout_.Options & OptionCondense) {
        ShowCondensationFigures(c);
        count = count >= c.MergedColumnCount ? count - c.MergedColumnCount : 0;
    }
    ShowShareAndSlips(cost, count);
    DrawView();
}

// Call it only once the engine's work is over, because RunWithWindow gives the old button's
// pointer to its stop keys. The new button keeps cmCancel, so it ends the window's modal loop in
// WaitForButton.
void TExpansionProgressWindow::ShowProgressEnd()
{
    const TRect r = Button->GetBounds();
    // The button leaves the window before it is destroyed, so the window never holds a dead view.
    Delete(Button);
    delete Button;
    Button = new TClickButton(r, "O~K~", cmCancel, bfNormal, kbAltK);
    Button->HelpCtx = hcExpansionDone;
    Insert(Button);
    Button->Select();
    DrawView();
}

void TExpansionProgressWindow::UpdateClock()
{
    if (Clock)
        Clock->Update();
}
