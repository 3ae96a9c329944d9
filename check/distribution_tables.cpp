// The distribution tables of static texts and the dialogs that draw their table in place.
#include "check/distribution_tables.h"

#include <string>
#include <vector>

#include "check/distribution_windows.h"
#include "tv/codepage.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

// One character only, so v must lie in 0..9: 10 would give ':' instead of a number. The largest
// value the tables below pass is 9, the last remainder by 10.
std::string Digit(int v)
{
    return std::string(1, char('0' + v));
}

// Repeats the code page byte of the horizontal line, one byte for each screen cell. Lengths taken
// from size() match the screen only for text already in that code page, which is why headers with
// line characters carry the _cp suffix.
std::string Line(size_t n)
{
    return std::string(n, '\xC4');
}

// A row's static text: in the frame colour when its counts are not all 0.
void InsertRow(TDialog& d, const TRect& bounds, const std::string& text, bool counted)
{
    if (counted)
        d.Insert(new TFrameColorText(bounds, text));
    else
        d.Insert(new TStaticText(bounds, text));
}

// The view is one row high and exactly as wide as the text has bytes, so the text must already be
// in the one-byte code page; in UTF-8 each line character would count as three cells.
void InsertText(TDialog& d, int x, int y, const std::string& text)
{
    d.Insert(new TStaticText(TRect(x, y, x + int(text.size()), y + 1), text));
}

// The frame of a table: its dialog, the header and its line.
std::unique_ptr<TDialog> TableDialog(int width, int height, const std::string& title, const std::string& header, int x = 3,
                                     const std::string& line = {})
{
    // The header goes on row 1 and its line on row 2, so the callers start their rows on row 3. An
    // empty line argument means a plain line as long as the header; a caller passes its own when
    // the line has a different pattern.
    auto d = MakeDistributionDialog(width, height, title);
    const std::string& h = header;
    InsertText(*d, x, 1, h);
    InsertText(*d, x, 2, line.empty() ? Line(h.size()) : line);
    return d;
}

// The closing line, the buttons and the focus on the first control.
void FinishTable(TDialog& d, const TRect& closing, const std::string& line, const TRect& ok, const TRect& help,
                 uint16_t helpCtx)
{
    // The callers put this line at height - 4. The buttons then take the two rows below it and the
    // bottom frame the last one: with height 16, the line is on row 12, the buttons on 13 and 14,
    // the frame on 15.
    d.Insert(new TStaticText(closing, line));
    // The focus on the first control: the table's texts take none, so the OK button.
    InsertDistributionButtons(d, ok, help, helpCtx)->Select();
}

// "count in 7, gap, percentage".
std::string CountText(uint32_t count, uint32_t total, const char* gap)
{
    // The fixed width of 7 keeps the counts of successive rows aligned on their last digit; the
    // gap differs by table so that the percentage falls under its own heading.
    return RightAligned(count, 7) + gap + PercentOfTotalText(count, total);
}

// Builds one row for each value from first to last, using the value itself as index, so counts
// needs at least last + 1 entries. The element type is a template parameter because the tallies
// need not share one integer width.
template <class T, size_t N>
std::unique_ptr<TDialog> OneTextPerRow(int height, const std::string& title, const std::array<T, N>& counts, int first, int last,
                                       int rowOffset, uint32_t total, uint16_t helpCtx)
{
    auto d = TableDialog(48, height, title, "Pun.─  Col. ── %   ───────────────────────"_cp);
    // rowOffset puts the first value on row 3: values from 1 use offset 2, values from 0 use
    // offset 3. The view is 18 cells wide: digit 1, gap 4, count 7 and gap 1 leave 5 for the
    // percentage.
    for (int v = first; v <= last; ++v)
        InsertRow(*d, TRect(3, v + rowOffset, 21, v + rowOffset + 1), Digit(v) + "    " + CountText(counts[size_t(v)], total, " "),
                  counts[size_t(v)] > 0);
    // Counted from the height and not from last, so the height must leave room for the rows: with
    // height 17, last 8 and offset 3, the rows end on 11 and the line stands on 13.
    const int closing = height - 4;
    FinishTable(*d, TRect(3, closing, 45, closing + 1), Line(42), TRect(7, closing + 1, 21, closing + 3),
                TRect(26, closing + 1, 40, closing + 3), helpCtx);
    return d;
}

// Sets two tallies side by side that share the value in the first column, both as percentages of
// the same total. Both arrays are indexed by that value, so each needs at least last + 1 entries.
template <class T, size_t N>
std::unique_ptr<TDialog> TwoTextsPerRow(int height, const std::string& title, const std::string& header, const std::array<T, N>& left,
                                        const std::array<T, N>& right, int last, uint32_t total, uint16_t helpCtx)
{
    auto d = TableDialog(50, height, title, header);
    for (int v = 0; v <= last; ++v) {
        const int y = v + 3;
        // The two halves are separate views, so each takes its colour from its own count: a value
        // can stand out on the left and stay plain on the right. Only the left half prints the
        // value.
        InsertRow(*d, TRect(4, y, 23, y + 1), Digit(v) + "  " + CountText(left[size_t(v)], total, "  "), left[size_t(v)] > 0);
        InsertRow(*d, TRect(25, y, 44, y + 1), CountText(right[size_t(v)], total, "   "), right[size_t(v)] > 0);
    }
    // Here the closing row follows from last, so the caller's height has to be last + 8 for the
    // buttons to sit just above the frame: 4 goes with 12, 7 with 15.
    const int closing = last + 4;
    FinishTable(*d, TRect(3, closing, 45, closing + 1), Line(42), TRect(7, closing + 1, 21, closing + 3),
                TRect(26, closing + 1, 40, closing + 3), helpCtx);
    return d;
}

// [measure value 1..8][row c]: how many columns have exactly c of that value.
template <size_t N, size_t M>
std::unique_ptr<TDialog> EightCountsPerRow(int height, const std::string& title, const std::string& header,
                                           const std::array<std::array<uint32_t, M>, N>& counts, int lastRow)
{
    // The height has to be lastRow + 8, as the closing line and buttons are placed from lastRow: 7
    // goes with 15, 8 with 16.
    auto d = TableDialog(75, height, title, header, 3, Line(69));
    for (int row = 0; row <= lastRow; ++row) {
        std::string text = Digit(row) + ": ";
        bool counted = false;
        // The first index starts at 1, so the outer array needs nine entries and its entry 0 is
        // not shown.
        for (size_t v = 1; v <= 8; ++v) {
            // A row past the end of the inner array shows 0 instead of reading beyond it, so
            // lastRow may exceed what the tally holds.
            const uint32_t count = size_t(row) < M ? counts[v][size_t(row)] : 0;
            text += RightAligned(count, 7) + " ";
            counted = counted || count > 0;
        }
        // The whole row is a single view, so one count above 0 among the eight colours all of
        // them. The text takes 3 + 8 * 8 = 67 cells of the 68 in the bounds.
        InsertRow(*d, TRect(4, row + 3, 72, row + 4), text, counted);
    }
    const int closing = lastRow + 4;
    FinishTable(*d, TRect(3, closing, 72, closing + 1), Line(69), TRect(20, closing + 1, 34, closing + 3),
                TRect(36, closing + 1, 50, closing + 3), 2645);
    return d;
}

}  // namespace

// ---- The tables of static texts. ----

std::unique_ptr<TDialog> FormulaCPDDistributionDialog1X2(const TAnalysis1X2Counts& c, TGame game)
{
    // The combinations a column can have (C less, P equal, D greater), P-P-P only with 12 positions;
    // its row stands above the closing line, in a window one row taller.
    static const char* const rows[13] = {"CCC", "CCP", "CCD", "CPD", "CDD", "PCC", "PDD",
                                         "DCC", "DPC", "DDC", "DDP", "DDD", "PPP"};
    const bool totip = game == TGame::Totip;
    // P-P-P is last in the array, so leaving it out only takes a shorter loop. A new combination
    // must be placed before it, and the counts 12 and 13 and the heights changed with it.
    const int rowCount = totip ? 13 : 12;
    const std::string line = "───────────────────-─────────"_cp;
    auto d = TableDialog(38, totip ? 20 : 19, "Distribuzione Formule C-P-D", " 1>X 1>2 X>2 ─ Numero ─ %   ─"_cp, 4, line);
    // Maps a letter to its index in the three-dimensional tally: C is 0, P is 1 and whatever else
    // is 2. The row "CPD" therefore reads CPDFormulaCounts[0][1][2].
    const auto index = [](char letter) { return letter == 'C' ? 0 : letter == 'P' ? 1 : 2; };
    for (int j = 1; j <= rowCount; ++j) {
        const char* r = rows[j - 1];
        const uint32_t count = c.CPDFormulaCounts[size_t(index(r[0]))][size_t(index(r[1]))][size_t(index(r[2]))];
        std::string text;
        // Each letter is padded to three cells and joined by dashes, " C - P - D ", 11 cells in
        // all, so that the letters stand under the three comparisons of the header.
        for (int k = 0; k < 3; ++k)
            text += std::string(k ? "-" : "") + " " + r[k] + " ";
        text += ": " + CountText(count, c.ColumnCount, " ");
        InsertRow(*d, TRect(5, j + 2, 36, j + 3), text, count > 0);
    }
    // The rows start on 3, so this is the row right after the last one: 15 in the window of height
    // 19, 16 in the one of height 20.
    const int closing = rowCount + 3;
    FinishTable(*d, TRect(4, closing, 35, closing + 1), line, TRect(6, closing + 1, 18, closing + 3),
                TRect(18, closing + 1, 30, closing + 3), 2351);
    return d;
}

// The values start at 1, so entry 0 of the tally is not shown; offset 2 brings value 1 to row 3.
std::unique_ptr<TDialog> MaxConsecutivesDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return OneTextPerRow(16, "Distribuzione Massimo Consecutivi", c.LongestConsecutiveRunCounts, 1, 8, 2, c.ColumnCount, 2641);
}

// Starts at 0 and so has nine rows where the maximum consecutives have eight, which is why the
// height is 17 and the offset 3.
std::unique_ptr<TDialog> SymmetriesPlusParallelsDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return OneTextPerRow(17, "Distribuzione Simmetrie+Paralleli", c.SymmetricParallelCounts, 0, 8, 3, c.ColumnCount, 2644);
}

// The left half tallies how many columns have each number of symmetric pairs, the right half how
// many have each longest run of them; both go from 0 to 4.
std::unique_ptr<TDialog> SymmetriesDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return TwoTextsPerRow(12, "Distribuzione numero e cons. Simmetrie", " N. ─  Sim. ── %   ───── Con.  ── %   ────"_cp,
                          c.SymmetricPairCounts, c.LongestSymmetricRunCounts, 4, c.ColumnCount, 2642);
}

std::unique_ptr<TDialog> ParallelsDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return TwoTextsPerRow(12, "Distribuzione numero e cons. Paralleli", " N. ─  Par. ── %   ───── Con.  ── %   ────"_cp,
                          c.ParallelPairCounts, c.LongestParallelRunCounts, 4, c.ColumnCount, 2643);
}

// The values go up to 7 here, hence the height of 15 against the 12 of the tables that stop at 4.
std::unique_ptr<TDialog> InterruptionsDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return TwoTextsPerRow(15, "Distribuzione numero e cons. Interruzioni", " N. ─  Int. ── %   ───── Con.  ── %   ────"_cp,
                          c.GapCounts, c.LongestGapRunCounts, 7, c.ColumnCount, 2652);
}

std::unique_ptr<TDialog> ExactDistancesDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return EightCountsPerRow(15, "Distribuzione Distanze Esatte",
                             " N. ─Dist.1──Dist.2──Dist.3──Dist.4──Dist.5──Dist.6──Dist.7──Dist.8──"_cp, c.ExactGapCounts, 7);
}

// One row more than the exact distances, 0 to 8, and so one row taller. The title is converted as
// well because its accented letter is not ASCII.
std::unique_ptr<TDialog> ExactConsecutivesDistributionDialogTotogol(const TAnalysisTotogolCounts& c)
{
    return EightCountsPerRow(16, "Distribuzione Consecutività Esatte"_cp,
                             " N. ─Cons.1──Cons.2──Cons.3──Cons.4──Cons.5──Cons.6──Cons.7──Cons.8──"_cp, c.ExactRunCounts, 8);
}

// The current game is read when the command runs and decides only whether the P-P-P row appears;
// the counts come from the one 1X2 record whichever the game is. They are turned into texts while
// the dialog is built, so an open table does not follow later changes to the record.
void ShowFormulaCPDDistribution1X2()
{
    RunDistributionDialog(FormulaCPDDistributionDialog1X2(AnalysisRecords().Analysis1X2.Counts, Shell().CurrentGame));
}
void ShowMaxConsecutivesDistributionTotogol()
{
    RunDistributionDialog(MaxConsecutivesDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowSymmetriesDistributionTotogol()
{
    RunDistributionDialog(SymmetriesDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowParallelsDistributionTotogol()
{
    RunDistributionDialog(ParallelsDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowSymmetriesPlusParallelsDistributionTotogol()
{
    RunDistributionDialog(SymmetriesPlusParallelsDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowInterruptionsDistributionTotogol()
{
    RunDistributionDialog(InterruptionsDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowExactDistancesDistributionTotogol()
{
    RunDistributionDialog(ExactDistancesDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowExactConsecutivesDistributionTotogol()
{
    RunDistributionDialog(ExactConsecutivesDistributionDialogTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}

// ---- The dialogs drawn in place. ----

TDrawnDistributionDialog::TDrawnDistributionDialog(int width, int height, const std::string& title, const TRect& ok,
                                                   const TRect& help, uint16_t helpCtx)
    : TDialog(TRect(1, 2, 1 + width, 2 + height), title)
{
    // Centring makes the position 1, 2 given to the base a mere placeholder; only the width and
    // height matter.
    Options |= ofCentered;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
    // The constructor only sets up the window and its buttons. The table can't be drawn here,
    // since the derived class and its counts don't exist yet while the base is being built; it
    // waits for Draw.
    InsertDistributionButtons(*this, ok, help, helpCtx)->Select();
}

void TDrawnDistributionDialog::Draw()
{
    // The base must draw first: it paints the window and its views, and would cover a table
    // already written. Since the table is not made of views, it has to be written again at each
    // Draw.
    TDialog::Draw();
    DrawTable();
}

void TDrawnDistributionDialog::WriteCount(int countColumn, int percentColumn, int y, uint32_t count, uint32_t total)
{
    // Colour 2 marks a count above 0 and colour 1 a zero, for both the number and its percentage.
    // The number is written without padding, so it starts at countColumn whatever its length.
    const uint8_t colour = uint8_t(GetColor(count > 0 ? 2 : 1));
    WriteStr(countColumn, y, std::to_string(count), colour);
    WriteStr(percentColumn, y, PercentOfTotalText(count, total), colour);
}

void TDrawnDistributionDialog::WriteLabel(int x, int y, const std::string& text)
{
    WriteStr(x, y, text, uint8_t(GetColor(1)));
}

// The closing line has a length of its own because it need not match the header: the remainders
// table has a header of 50 cells and a closing line of 49.
void TDrawnDistributionDialog::WriteHeader(const std::string& header, int closingLength, int closingRow)
{
    const std::string& h = header;
    WriteLabel(3, 1, h);
    WriteLabel(3, 2, Line(h.size()));
    WriteLabel(3, closingRow, Line(size_t(closingLength)));
}

namespace {

// Button places for the dialogs 48 wide and 16 high: rows 13 and 14, between the closing line on
// row 12 and the frame on row 15. Changing that height or closing row means moving these too.
const TRect NarrowOk(7, 13, 21, 15), NarrowHelp(26, 13, 40, 15);

}  // namespace

TPointsDistributionDialog::TPointsDistributionDialog(const TAnalysisTotogolCounts& c)
    : TDrawnDistributionDialog(48, 16, "Distribuzione Punti Colonna Vinc.", NarrowOk, NarrowHelp, 2353), c_(c)
{
}

void TPointsDistributionDialog::DrawTable()
{
    WriteHeader("Pun.─ Col.  ── %   ───────────────────────"_cp, 42, 12);
    // Nine rows, 3 to 11, fill the space down to the closing line on 12; a further value would
    // overwrite it.
    for (int p = 0; p <= 8; ++p) {
        WriteLabel(4, p + 3, Digit(p));
        WriteCount(9, 18, p + 3, c_.PointsCounts[size_t(p)], c_.ColumnCount);
    }
}

TTrisPointsDistributionDialog::TTrisPointsDistributionDialog(const TAnalysisTrisCounts& c)
    : TDrawnDistributionDialog(48, 16, "Distribuzione Punti Tris Vincente", NarrowOk, NarrowHelp, 2353), c_(c)
{
}

void TTrisPointsDistributionDialog::DrawTable()
{
    WriteHeader("Pun.─ Col.  ── %   ───────────────────────"_cp, 42, 12);
    // Only rows 3 to 6 are used; the window keeps the size and closing row of the Totogol one, so
    // the rows below stay empty.
    for (int p = 0; p <= 3; ++p) {
        WriteLabel(4, p + 3, Digit(p));
        WriteCount(9, 18, p + 3, c_.PointsCounts[size_t(p)], c_.ColumnCount);
    }
}

TEvenOddFormulaDistributionDialog::TEvenOddFormulaDistributionDialog(const TAnalysisTotogolCounts& c)
    : TDrawnDistributionDialog(48, 16, "Distribuzione Formule Pari-Dispari", NarrowOk, NarrowHelp, 2629), c_(c)
{
}

void TEvenOddFormulaDistributionDialog::DrawTable()
{
    WriteHeader(" P-D─ Col.  ── %   ───────────────────────"_cp, 42, 12);
    // Goes from all even to all odd. The tally is indexed by the even numbers, and the odd ones
    // are what is left of 8: e = 8 gives "8-0" on row 3, e = 5 gives "5-3" on row 6, e = 0 gives
    // "0-8" on row 11.
    for (int e = 8; e >= 0; --e) {
        WriteLabel(4, 11 - e, Digit(e) + "-" + Digit(8 - e));
        WriteCount(9, 18, 11 - e, c_.EvenCounts[size_t(e)], c_.ColumnCount);
    }
}

TEvenOddPositionDistributionDialog::TEvenOddPositionDistributionDialog(const TAnalysisTotogolCounts& c)
    : TDrawnDistributionDialog(48, 16, "Distribuzione Pari-Dispari per Posizione", NarrowOk, NarrowHelp, 2629), c_(c)
{
}

void TEvenOddPositionDistributionDialog::DrawTable()
{
    WriteHeader(" Pos ───Pari ──── %   ────Dispari ─ %   ─"_cp, 42, 12);
    // Positions count from 1, so position 1 falls on row 3 and entry 0 of both tallies is skipped.
    // Both percentages are taken on all the columns, not on the even or odd ones alone.
    for (int p = 1; p <= 8; ++p) {
        WriteLabel(4, p + 2, Digit(p) + "a");
        WriteCount(11, 21, p + 2, c_.EvenAtPositionCounts[size_t(p)], c_.ColumnCount);
        WriteCount(29, 39, p + 2, c_.OddAtPositionCounts[size_t(p)], c_.ColumnCount);
    }
}

TEvenOddBreaksDistributionDialog::TEvenOddBreaksDistributionDialog(const TAnalysisTotogolCounts& c)
    : TDrawnDistributionDialog(48, 16, "Distribuzione Interruzioni Pari-Dispari", NarrowOk, NarrowHelp, 2629), c_(c)
{
}

void TEvenOddBreaksDistributionDialog::DrawTable()
{
    WriteHeader(" Int.─Col.   ── %   ─Con.─Col.   ── %   ─"_cp, 42, 12);
    // The two halves are independent tallies that merely share the value on the row, the number of
    // parity changes and the longest run of them; each therefore repeats its own label.
    for (int v = 0; v <= 7; ++v) {
        WriteLabel(4, v + 3, " " + Digit(v));
        WriteCount(9, 19, v + 3, c_.ParityChangeCounts[size_t(v)], c_.ColumnCount);
        WriteLabel(25, v + 3, " " + Digit(v));
        WriteCount(29, 39, v + 3, c_.LongestParityChangeRunCounts[size_t(v)], c_.ColumnCount);
    }
}

TRemaindersDistributionDialog::TRemaindersDistributionDialog(const TAnalysisTotogolCounts& c)
    : TDrawnDistributionDialog(56, 16, "Distribuzione Valori Resti", TRect(10, 13, 24, 15), TRect(29, 13, 43, 15), 2632),
      c_(c)
{
}

void TRemaindersDistributionDialog::DrawTable()
{
    WriteHeader(" Ra3─ Col.  ── %  Ra4─ Col.  ── %  Ra9─ Col.  ── %"_cp, 49, 12);
    // The counts parameter is generic because the three arrays can differ in size; values says how
    // many entries to read and must not exceed that size. The count goes 4 cells after the label
    // and the percentage 11 after.
    const auto block = [&](int x, const auto& counts, int values) {
        for (int r = 0; r < values; ++r) {
            WriteLabel(x, r + 3, Digit(r));
            WriteCount(x + 4, x + 11, r + 3, counts[size_t(r)], c_.ColumnCount);
        }
    };
    // The blocks start 17 cells apart, in step with the header. The last percentage begins at 39 +
    // 11 = 50, which leaves 5 cells before the right frame of a window 56 wide.
    block(5, c_.RemainderBy3Counts, 3);
    block(22, c_.RemainderBy4Counts, 4);
    block(39, c_.RemainderBy9Counts, 9);
}

TRemaindersDistributionDialogTen::TRemaindersDistributionDialogTen(const uint32_t* by3, const uint32_t* by4,
                                                                   const uint32_t* by10, uint32_t total)
    : TDrawnDistributionDialog(56, 17, "Distribuzione Valori Resti", TRect(10, 14, 24, 16), TRect(29, 14, 43, 16), 2632),
      total_(total)
{
    // The counts are copied because the pointers may lead to temporaries that end with the
    // constructor call, as they do for Tris. No length comes with them, so the caller must supply
    // at least 3, 4 and 10 entries.
    std::copy_n(by3, 3, by3_.begin());
    std::copy_n(by4, 4, by4_.begin());
    std::copy_n(by10, 10, by10_.begin());
}

void TRemaindersDistributionDialogTen::DrawTable()
{
    const std::string header = " Ra3─ Col.  ── %  Ra4─ Col.  ── %  Ra10 Col.  ── %"_cp;
    WriteLabel(3, 1, header);
    WriteLabel(3, 2, Line(50));
    // Ten remainders, 0 to 9, take rows 3 to 12, so the closing line is on 13 and the window is
    // one row taller than the one for remainders by 9.
    WriteLabel(3, 13, Line(49));
    // Takes the number of rows from the array itself, so the sizes of the three members decide
    // what is drawn; more than ten entries would run into the closing line and beyond what Digit
    // can show.
    const auto block = [&](int x, const auto& counts) {
        for (size_t r = 0; r < counts.size(); ++r) {
            WriteLabel(x, int(r) + 3, Digit(int(r)));
            WriteCount(x + 4, x + 11, int(r) + 3, counts[r], total_);
        }
    };
    block(5, by3_);
    block(22, by4_);
    block(39, by10_);
}

namespace {

// Converts a tally entry by entry to 32 bits, since the base constructor takes pointers to
// uint32_t and a pointer to another element type can't simply be passed in its place.
template <class T, size_t N>
std::array<uint32_t, N> Wide(const std::array<T, N>& counts)
{
    std::array<uint32_t, N> wide{};
    for (size_t i = 0; i < N; ++i)
        wide[i] = counts[i];
    return wide;
}

}  // namespace

// The widened arrays are temporaries that live until the base constructor returns, just long
// enough for it to copy them. Keeping the pointers instead of the values would leave them dangling
// by the first Draw.
TRemaindersDistributionDialogTris::TRemaindersDistributionDialogTris(const TAnalysisTrisCounts& c)
    : TRemaindersDistributionDialogTen(Wide(c.RemainderBy3Counts).data(), Wide(c.RemainderBy4Counts).data(),
                                       Wide(c.RemainderBy10Counts).data(), c.ColumnCount)
{
}

// These tallies already have 32-bit entries, so their data goes to the base directly, without
// Wide.
TRemaindersDistributionDialogLottoEnalotto::TRemaindersDistributionDialogLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
    : TRemaindersDistributionDialogTen(c.RemainderBy3Counts.data(), c.RemainderBy4Counts.data(),
                                       c.RemainderBy10Counts.data(), c.ColumnCount)
{
}

// Unlike the tables of static texts, this dialog formats its numbers at every Draw and not once
// when it is built.
void ShowEvenOddFormulaDistributionTotogol()
{
    RunDistributionDialog(std::make_unique<TEvenOddFormulaDistributionDialog>(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowEvenOddPositionDistributionTotogol()
{
    RunDistributionDialog(std::make_unique<TEvenOddPositionDistributionDialog>(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowEvenOddBreaksDistributionTotogol()
{
    RunDistributionDialog(std::make_unique<TEvenOddBreaksDistributionDialog>(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowRemaindersDistributionTotogol()
{
    RunDistributionDialog(std::make_unique<TRemaindersDistributionDialog>(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowRemaindersDistributionTris()
{
    RunDistributionDialog(std::make_unique<TRemaindersDistributionDialogTris>(AnalysisRecords().AnalysisTris.Counts));
}
void ShowRemaindersDistributionLottoEnalotto()
{
    RunDistributionDialog(
        std::make_unique<TRemaindersDistributionDialogLottoEnalotto>(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
