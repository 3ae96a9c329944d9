// The 28 kinds of the sign games' distribution window: each kind's title, size, buttons and help,
// and the table it draws from the analysis counts at every Draw.
#include "check/sign_distribution_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "check/distribution_windows.h"
#include "core/forecast_1x2.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

// Size and layout of one window, in character cells. OkColumn and HelpColumn are the left edges of
// the two buttons, and HelpCtx is passed on with them.
struct TKindRow {
    std::string Title;
    int Width, Height, OkColumn, HelpColumn;
    uint16_t HelpCtx;
};

// Kinds 1..28 at index kind - 1; kind 1's title takes the game's positions.
const TKindRow kinds[DistributionKinds1X2] = {
    {"Distribuzione segni 1", 69, 20, 17, 36, 2345},
    {"Distribuzione Numero Segni 1,X,2", 66, 21, 17, 36, 2346},
    {"Distribuzione Consecutività Segni 1,X,2"_cp, 78, 21, 17, 36, 2347},
    {"Distribuzione Interruzioni 1,X,2 In Gen.", 50, 20, 7, 26, 2348},
    {"Distribuzione Punti Colonna Vinc.", 48, 21, 7, 26, 2353},
    {"Distribuzione Interruzioni 1,X,2 In Part.", 56, 15, 11, 30, 2354},
    {"Distribuzione Simmetrie 1,X,2 in Gen.", 50, 14, 7, 26, 2355},
    {"Distribuzione Simmetrie 1,X,2 In Part.", 56, 15, 11, 30, 2356},
    {"Distribuzione Paralleli 1,X,2 In Gen.", 50, 14, 7, 26, 2357},
    {"Distribuzione Paralleli 1,X,2 In Part.", 56, 15, 11, 30, 2358},
    {"Distribuzione Simmetrie+Paralleli 1,X,2", 50, 20, 7, 26, 2359},
    {"Distribuzione Lunghezza Sequenze Monotermine 1,X,2", 73, 22, 22, 41, 2360},
    {"Distribuz. Seq. Monot. 1,X,2 Pari e Dispari", 50, 21, 7, 26, 2361},
    {"Distribuz. Centro di Convergenza 1,X,2", 50, 18, 7, 26, 2363},
    {"Distribuz. Bracci di Convergenza 1,X,2", 50, 19, 7, 26, 2364},
    {"Distribuz. Ripetizioni Col.Vinc. 1,X,2", 50, 21, 7, 26, 2646},
    {"Distribuz. Seq. Monot. 1,X,2 In Part.", 56, 16, 11, 30, 2362},
    {"Distribuzione Accoppiate Monotermine 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Accoppiate Bitermini 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Accoppiate Uguali 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Terzine Monotermine 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Terzine Bitermini 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Terzine Tritermini 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Terzine Uguali 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Quartine Monotermine 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Quartine Bitermini 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Quartine Tritermini 1,X,2", 50, 14, 7, 26, 2357},
    {"Distribuzione Quartine Uguali 1,X,2", 50, 14, 7, 26, 2357},
};

// One column of a table: the counts by value, where its count and its percentage stand (no
// percentage at -1), what follows the percentage, the highest value it shows, and where its own
// row label stands (kinds 2 and 3; -1 for the table's label).
struct TTableColumn {
    // Points into the analysis counts and owns nothing, so a table must not outlive them. Size
    // lets the drawing stop reading at the end of the array.
    const uint32_t* Counts;
    size_t Size;
    int CountColumn, PercentColumn;
    const char* AfterPercent;
    int LastValue = 99;
    int LabelColumn = -1;
    // On the rows past LastValue: this text at the percentage's column (kind 13).
    const char* Filler = nullptr;
};

// What DrawTable needs to paint a kind. All columns share the rows FirstValue..LastValue, and a
// column may end earlier through its own LastValue. ClosingRow is set by hand and has to lie below
// the last row: with 13 positions, values 0..13 fill rows 3..16 and the default 17 closes them.
struct TTable {
    std::string Header;  // code page 437
    int HeaderColumn = 3;
    int FirstValue = 0, LastValue = 0;
    int RowOffset = 3;  // screen row = value + RowOffset
    int LabelColumn = 4;
    std::vector<TTableColumn> Columns;
    int ClosingRow = 17;
    int ClosingLength = 0;  // 0: the header's
};

// N is taken from the array type, so Size always fits the counts passed. The fields left out keep
// their defaults: no earlier end, no label of its own, no filler.
template <size_t N>
TTableColumn Col(const std::array<uint32_t, N>& counts, int countColumn, int percentColumn, const char* after = "")
{
    return {counts.data(), N, countColumn, percentColumn, after};
}

const char* const Bar = " \xBA";  // " ║"

// The table of kinds 2..28.
TTable TableOf(int kind, const TAnalysis1X2Counts& c, int n)
{
    TTable t;
    const auto header = [&](std::string text) { t.Header = std::move(text); };
    // The two columns "value count %" of most kinds.
    const auto pair = [&](const auto& left, const auto& right) {
        // This replaces the whole column list, so a change to a single column, as in kinds 11 and
        // 13, must come after the call.
        t.Columns = {Col(left, 9, 18, Bar), Col(right, 24, 33)};
    };
    const auto triple = [&](const auto& perSign, const char* lastAfter = "") {
        t.Columns = {Col(perSign[0], 9, 18, Bar), Col(perSign[1], 24, 33, Bar), Col(perSign[2], 39, 48, lastAfter)};
    };
    switch (kind) {
    case 2:
    case 3: {
        const std::string group = "\" Numero ─  % ──"_cp;
        t.Header = " \"1" + group + " \"X" + group + " \"2" + group + (kind == 3 ? " Glo Numero ─  % ──"_cp : "");
        t.LastValue = n;
        const auto& counts = kind == 2 ? c.SignTotalCounts : c.LongestSignRunCounts;
        const int shift = kind == 2 ? 2 : 0;
        if (kind == 3)
            t.HeaderColumn = 1;
        for (int s = 0; s < 3; ++s) {
            // The counts are indexed by sign code, where 1, X and 2 are 0, 1 and 3; index 2 is
            // passed over.
            const int code = s == 2 ? 3 : s;
            // The groups stand 19 cells apart, and kind 2 is shifted 2 to the right. For X (s = 1)
            // kind 2 has its label at 24, count at 27 and percentage at 35; kind 3 has them at 22,
            // 25 and 33.
            TTableColumn col = Col(counts[size_t(code)], 6 + 19 * s + shift, 14 + 19 * s + shift,
                                   s < 2 || kind == 3 ? Bar : "  ");
            col.LabelColumn = 3 + 19 * s + shift;
            t.Columns.push_back(col);
        }
        // Kind 3 has a fourth group with the sum of the longest runs, which continues the same
        // 19-cell step: label 60, count 63, percentage 71.
        if (kind == 3) {
            TTableColumn sum = Col(c.LongestRunSumCounts, 63, 71, "  ");
            sum.LabelColumn = 60;
            t.Columns.push_back(sum);
        }
        break;
    }
    case 4:
        header(" N. ─ Int.  ── %   ─ Con.  ── %   ────────"_cp);
        // Between n signs there are at most n - 1 changes: 13 positions give values 0..12 on rows
        // 3..15, just above the closing line at 16.
        t.LastValue = n - 1;
        t.ClosingRow = 16;
        pair(c.ChangeCounts, c.LongestChangeRunCounts);
        break;
    case 5:
        header(" N. ─ Pun.  ── %   ───────────────────────"_cp);
        t.LastValue = n;
        t.Columns = {Col(c.PointsCounts, 9, 18)};
        break;
    case 6:
    case 8:
    case 10:
        header(kind == 6 ? " N. ─ Int1  ── %   ─ IntX  ── %   ─ Int2  ── %   ─"_cp
               : kind == 8 ? " N. ─ Sim1  ── %   ─ SimX  ── %   ─ Sim2  ── %   ─"_cp
                           : " N. ─ Par1  ── %   ─ ParX  ── %   ─ Par2  ── %   ─"_cp);
        // Values 0..6 take rows 3..9, so the line closes at 10. The three kinds differ only in
        // header and counts.
        t.LastValue = 6;
        t.ClosingRow = 10;
        t.ClosingLength = 49;
        triple(kind == 6 ? c.SignRunEndCounts : kind == 8 ? c.SignSymmetricPairCounts : c.SignParallelPairCounts);
        break;
    case 7:
        header(" N. ─ Sim.  ── %   ─ Con.  ── %   ────────"_cp);
        t.LastValue = 6;
        t.ClosingRow = 10;
        pair(c.SymmetricPairCounts, c.LongestSymmetricRunCounts);
        break;
    case 9:
        header(" N. ─ Par.  ── %   ─ Con.  ── %   ────────"_cp);
        t.LastValue = 6;
        t.ClosingRow = 10;
        pair(c.ParallelPairCounts, c.LongestParallelRunCounts);
        break;
    case 11:
        header(" N. ─ Sempl.── %   ─ Combi.── %   ────────"_cp);
        t.LastValue = 12;
        t.ClosingRow = 16;
        pair(c.SymmetricParallelCounts, c.SymmetricParallelTripleCounts);
        // The right-hand column ends at 6 while the left one runs on to 12, so rows 7..12 show
        // only the left count.
        t.Columns[1].LastValue = 6;
        break;
    case 12:
        header(" N. ─ Da 1  ── Da 2  ── Da 3  ── Da 4  ── Da 5  ── Da 6  ── Da 7  ─"_cp);
        t.LastValue = n;
        t.ClosingLength = 66;
        // One column for each run length 1..7, with index L holding length L + 1. The counts stand
        // at 9, 18 and so on up to 63, and -1 leaves out the percentage.
        for (int L = 0; L < 7; ++L)
            t.Columns.push_back(Col(c.RunLengthCounts[size_t(L)], 9 + 9 * L, -1));
        break;
    case 13:
        header(" N. ─ Pari  ── %   ─ Disp. ── %   ────────"_cp);
        t.LastValue = n;
        pair(c.EvenLengthRunCounts, c.OddLengthRunCounts);
        // An even run takes at least two positions, so 13 positions hold at most 6 of them. On
        // rows 7..n the filler starts at column 18 and puts the bar at column 22, which keeps the
        // divider between the two halves unbroken.
        t.Columns[0].LastValue = 6;
        t.Columns[0].Filler = "    \xBA";
        break;
    case 14:
    case 15:
        header(" N. ─ Dir.  ── %   ─ Inv.  ── %   ────────"_cp);
        // RowOffset makes up for the later start, so the first value still falls on row 3: 2 + 1
        // for kind 14, 1 + 2 for kind 15. With 13 positions the last value, 12, is on row 13 or
        // 14, and the closing line comes right after it.
        t.FirstValue = kind == 14 ? 2 : 1;
        t.LastValue = n - 1;
        t.RowOffset = kind == 14 ? 1 : 2;
        t.ClosingRow = kind == 14 ? 14 : 15;
        if (kind == 14)
            pair(c.CentreDirectCounts, c.CentreInverseCounts);
        else
            pair(c.ArmsDirectCounts, c.ArmsInverseCounts);
        break;
    case 16:
        header(" N. ─ Numero── %   ─ Consec.─ %   ────────"_cp);
        t.LastValue = n;
        pair(c.RepetitionCounts, c.LongestRepetitionRunCounts);
        break;
    case 17:
        header(" N. ─ Segni1── %   ─ SegniX── %   ─ Segni2── %   ─"_cp);
        // A sign can form at most 7 separate runs in 13 positions and 6 in 12, when every other
        // position holds it; n - 6 gives just these limits. For 13 positions the rows are 3..10,
        // above the closing line at 11.
        t.LastValue = n - 6;
        t.ClosingRow = 11;
        t.ClosingLength = 49;
        triple(c.SignRunCounts, Bar);
        break;
    default: {
        // 18..20 pairs, 21..24 trios, 25..28 quartets: the aligned and the sliding table of the kind.
        const int group = kind <= 20 ? 2 : kind <= 24 ? 3 : 4;
        // Each kind owns two neighbouring tables, so the index goes up by 2 within its group: kind
        // 18 uses 0 and 1, kind 20 uses 4 and 5, and kind 21 starts again at 0 in the trios.
        const size_t at = size_t(2 * (kind - (group == 2 ? 18 : group == 3 ? 21 : 25)));
        header(group == 2   ? " N. ─ Passo2── %   ─ PassoN── %   ────────"_cp
               : group == 3 ? " N. ─ Passo3── %   ─ PassoN── %   ────────"_cp
                            : " N. ─ Passo4── %   ─ PassoN── %   ────────"_cp);
        // These are the whole groups of two, three or four that fit side by side in 12 or 13
        // positions.
        t.LastValue = group == 2 ? 6 : group == 3 ? 4 : 3;
        t.ClosingRow = 10;
        if (group == 2)
            pair(c.PairCounts[at], c.PairCounts[at + 1]);
        else if (group == 3)
            pair(c.TrioCounts[at], c.TrioCounts[at + 1]);
        else
            pair(c.QuartetCounts[at], c.QuartetCounts[at + 1]);
        break;
    }
    }
    if (kind == 2 || kind == 3)
        t.ClosingLength = int(t.Header.size());
    return t;
}

// One character for each value, so that labels stay one cell wide: 9 is '9', 10 is 'A' and 13 is
// 'D'.
char ValueLabel(int v)
{
    return char(v < 10 ? '0' + v : 'A' + v - 10);
}

// The row labels of kind 1: the matches of the weekly data (Totocalcio), the races and arrivals
// (Totip); banded rows in the frame colour.
std::string PresenceRowLabel(TGame game, int r)
{
    // Two rows for each race, the odd one for the first arrival: row 5 is race 3, first, and row 6
    // is race 3, second.
    if (game == TGame::Totip) {
        const int race = (r + 1) / 2;
        return " " + std::to_string(race) + "ª CORSA ( "_cp + (r % 2 ? "1" : "2") + "º Arr. )"_cp;
    }
    // Rows count from 1, matches from 0. The text is cut at 21 characters, the width of the
    // label's view (columns 7 to 28).
    const TTotocalcioMatch& m = WeeklyData().Totocalcio.Matches[size_t(r - 1)];
    return (m.HomeTeam.Text() + "-" + m.AwayTeam.Text()).substr(0, 21);
}

// Bands follow the grouping of the rows: every other race of two rows in Totip, every other block
// of three in Totocalcio, where rows 10 and up stay plain. The labels and the numbers both ask
// here, so a row has one look across its whole width.
bool BandedRow(TGame game, int r)
{
    if (game == TGame::Totip)
        return r == 1 || r == 2 || r == 5 || r == 6 || r == 9 || r == 10;
    return (r >= 1 && r <= 3) || (r >= 7 && r <= 9);
}

// A total of 0 gives 0 and avoids the division. Halves round up: 1 of 8 is 12.5 and becomes 13.
int RoundedPercent(uint32_t count, uint32_t total)
{
    return total == 0 ? 0 : int(std::round(double(count) / double(total) * 100.0));
}

}  // namespace

std::string DistributionTitle1X2(uint16_t kind, int positions)
{
    // Tested before the table is indexed; a kind outside it gets an empty title.
    if (kind < 1 || kind > DistributionKinds1X2)
        return {};
    std::string title = kinds[kind - 1].Title;
    // The stored title ends in "1", the tens digit, and only the units digit is added: 13
    // positions give "Distribuzione segni 13 caselle", 12 give "12 caselle". This holds for 10 to
    // 19 positions only.
    if (kind == 1)
        title += char('0' + positions % 10) + std::string(" caselle");
    return title;
}

// The kind is clamped again in each expression because the base class is built before the member
// Kind exists. A kind of 0 becomes 1 and one of 40 becomes 28, so the table is never indexed
// outside its rows. The counts are kept by reference and must live as long as the dialog.
TDistributionDialog::TDistributionDialog(uint16_t kind, TGame game, const TAnalysis1X2Counts& counts)
    : TDialog(TRect(1, 2, 1 + kinds[std::clamp<int>(kind, 1, DistributionKinds1X2) - 1].Width,
                    2 + kinds[std::clamp<int>(kind, 1, DistributionKinds1X2) - 1].Height),
              DistributionTitle1X2(uint16_t(std::clamp<int>(kind, 1, DistributionKinds1X2)), GameFacts(game).Positions)),
      Kind(uint16_t(std::clamp<int>(kind, 1, DistributionKinds1X2))),
      game_(game),
      positions_(GameFacts(game).Positions),
      counts_(counts)
{
    const TKindRow& k = kinds[Kind - 1];
    Options |= ofCentered;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
    // Only the row labels of kind 1 are views of their own; the numbers beside them are painted by
    // Draw. Both use row r + 2, so a change to one must be made in the other.
    if (Kind == 1)
        for (int r = 1; r <= positions_; ++r) {
            const TRect bounds(7, r + 2, 28, r + 3);
            const std::string label = PresenceRowLabel(game_, r);
            if (BandedRow(game_, r))
                Insert(new TFrameColorText(bounds, label));
            else
                Insert(new TStaticText(bounds, label));
        }
    // The buttons are placed from the bottom of the window, 14 cells wide and 2 high, so they
    // follow the kind's Height. The view returned is selected, which gives it the focus at the
    // start.
    const int top = k.Height - 3;
    InsertDistributionButtons(*this, TRect(k.OkColumn, top, k.OkColumn + 14, top + 2),
                              TRect(k.HelpColumn, top, k.HelpColumn + 14, top + 2), k.HelpCtx)
        ->Select();
}

// The base class paints first. The table is written straight onto the window, not held in views,
// so painting the dialog afterwards would cover it.
void TDistributionDialog::Draw()
{
    TDialog::Draw();
    if (Kind == 1)
        DrawSignPresence();
    else
        DrawTable();
}

// Writes a row for each position: the three counts, the three percentages and the signs of the PRO
// column. The closing line is fixed at row 16, just under the last of 13 rows (3..15).
void TDistributionDialog::DrawSignPresence()
{
    const uint8_t entry1 = uint8_t(GetColor(1)), entry2 = uint8_t(GetColor(2)), entry3 = uint8_t(GetColor(3));
    const uint8_t errorColour = MapColor(0xFF);
    WriteStr(3, 1, " N. ──────────────────────  1   ─  X   ─  2  ── 1%  X%  2%  PRO"_cp, entry1);
    const std::string line(63, '\xC4');
    WriteStr(3, 2, line, entry1);
    WriteStr(3, 16, line, entry1);
    const uint32_t total = counts_.ColumnCount;
    const ForecastTables1X2& forecast = SignForecastTables();
    for (int r = 1; r <= positions_; ++r) {
        const int y = r + 2;
        const uint8_t row = BandedRow(game_, r) ? entry2 : entry3;
        WriteStr(4, y, RightAligned(uint64_t(r), 2), entry1);
        const auto& s = counts_.SignCounts[size_t(r)];
        // Brings the sign codes 0, 1 and 3 into the order 1, X, 2, so that k below also fits signs
        // and the bits of the forecast.
        const uint32_t bySign[3] = {s[0], s[1], s[3]};
        for (int k = 0; k < 3; ++k)
            WriteStr(29 + 7 * k, y, std::to_string(bySign[k]), row);
        // The three always add up to 100, none below 0; all 0 while no column was counted.
        const int pX = RoundedPercent(bySign[1], total), p2 = RoundedPercent(bySign[2], total);
        // The share of 1 is what the other two leave, not a rounding of its own: with one column
        // of each sign, X and 2 round to 33 and 1 shows 34.
        const int p1 = total == 0 ? 0 : std::max(0, 100 - pX - p2);
        WriteStr(51, y, std::to_string(p1), row);
        WriteStr(55, y, std::to_string(pX), row);
        WriteStr(59, y, std::to_string(p2), row);
        // x moves on only when a sign is written, so the signs stand together without gaps.
        int x = 63;
        // Rows past the end of the forecast count as having no signs, which avoids a read outside
        // its sets.
        const uint8_t inForecast = r - 1 < int(forecast.ForecastRowSets.size()) ? forecast.ForecastRowSets[size_t(r - 1)] : 0;
        static const char signs[3] = {'1', 'X', '2'};
        // A sign found in at least one counted column has the row's colour. One that the forecast
        // allows but no column uses is written in errorColour, and one that is in neither is left
        // out. With a forecast of 1 and X and columns holding only 1, the 1 is plain and the X
        // stands out.
        for (int k = 0; k < 3; ++k) {
            if (bySign[k] > 0)
                WriteStr(x++, y, std::string(1, signs[k]), row);
            else if (inForecast & (1u << k))
                WriteStr(x++, y, std::string(1, signs[k]), errorColour);
        }
    }
}

// Paints whatever TableOf lays out and knows nothing of the single kinds. The table is built anew
// at each call, so the window follows the counts as they stand at that moment.
void TDistributionDialog::DrawTable()
{
    const uint8_t entry1 = uint8_t(GetColor(1)), entry2 = uint8_t(GetColor(2));
    const TTable t = TableOf(Kind, counts_, positions_);
    WriteStr(t.HeaderColumn, 1, t.Header, entry1);
    const size_t headerLength = t.Header.size();
    WriteStr(t.HeaderColumn, 2, std::string(headerLength, '\xC4'), entry1);
    const uint32_t total = counts_.ColumnCount;
    for (int v = t.FirstValue; v <= t.LastValue; ++v) {
        const int y = v + t.RowOffset;
        bool labelled = false;
        for (const TTableColumn& col : t.Columns) {
            // A column that has ended writes at most its filler, and the loop goes on, since the
            // columns to its right may still have values on this row.
            if (v > col.LastValue) {
                if (col.Filler)
                    WriteStr(col.PercentColumn, y, col.Filler, entry1);
                continue;
            }
            // A value beyond the end of the array is shown as 0 and not read.
            const uint32_t count = size_t(v) < col.Size ? col.Counts[v] : 0;
            // Values that occurred stand out from the zeros by colour; the percentages stay in one
            // colour.
            const uint8_t countColour = count > 0 ? entry2 : entry1;
            if (col.LabelColumn >= 0) {
                WriteStr(col.LabelColumn, y, std::string(1, ValueLabel(v)), countColour);
                labelled = true;
            }
            WriteStr(col.CountColumn, y, std::to_string(count), countColour);
            if (col.PercentColumn >= 0)
                WriteStr(col.PercentColumn, y, PercentOfTotalText(count, total) + col.AfterPercent, entry1);
        }
        // The shared label is written only when no column has put its own on this row, as those of
        // kinds 2 and 3 do.
        if (!labelled)
            WriteStr(t.LabelColumn, y, std::string(1, ValueLabel(v)), entry1);
    }
    const size_t closing = t.ClosingLength > 0 ? size_t(t.ClosingLength) : headerLength;
    WriteStr(t.HeaderColumn, t.ClosingRow, std::string(closing, '\xC4'), entry1);
}

// k is one less than the kind, so 1..27 open kinds 2..28. Nothing opens for k = 0 or for a game
// outside the sign games.
void ShowDistribution1X2(int k)
{
    const TGame game = Shell().CurrentGame;
    if (GameFacts(game).Family != TGameFamily::SignGames || k < 1 || k >= DistributionKinds1X2)
        return;
    // The dialog refers to the counts in the shared analysis record and makes no copy of them.
    RunDistributionDialog(std::make_unique<TDistributionDialog>(uint16_t(k + 1), game, AnalysisRecords().Analysis1X2.Counts));
}
