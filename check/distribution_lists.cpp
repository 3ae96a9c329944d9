// The distribution list windows of every game: their lists, lines, geometry and help, and the
// commands that open them.
#include "check/distribution_lists.h"

#include <functional>

#include "tv/codepage.h"

namespace {

using LineOf = std::function<std::string(int value, uint32_t count)>;

// The lines of the values from..to whose count is not 0 (every value with all).
template <class T, size_t N>
std::vector<std::string> Lines(const std::array<T, N>& counts, int from, int to, const LineOf& line, bool all = false)
{
    // The upper end is cut to the array's size, so a range wider than the table is harmless; from
    // must not be negative, as it becomes an index. The callback runs here and only its strings
    // are kept, which is why callers may pass lambdas that refer to their own locals.
    std::vector<std::string> lines;
    for (int v = from; v <= to && v < int(N); ++v)
        if (all || counts[size_t(v)] != 0)
            lines.push_back(line(v, uint32_t(counts[size_t(v)])));
    return lines;
}

std::string W(uint64_t v, int width)
{
    // Takes an unsigned value, so callers cast their int values first; these are never negative
    // because they come from table indexes.
    return RightAligned(v, width);
}

// A list of its rectangles (left, top, right, bottom) inside the window.
TDistributionList ListAt(std::vector<std::string> lines, TRect box, TRect bar, TRect heads, std::string heading,
                         uint16_t help)
{
    // The braces fill the fields by position, so the order here must follow that of
    // TDistributionList. The lines and the heading are moved, not copied.
    return {std::move(lines), box, bar, heads, std::move(heading), help};
}

// The one-list windows of the sign games and Totogol: 38 x 20.
TDistributionListWindow NarrowListWindow(std::string title, std::string heading, uint16_t listHelp, uint16_t help,
                                         std::vector<std::string> lines)
{
    // listHelp belongs to the list and help to the window. The box runs from 6 to 31, so it is 25
    // wide, the width to which the callers pad their lines.
    TDistributionListWindow w;
    w.Width = 38;
    w.Height = 20;
    w.Title = std::move(title);
    w.Lists.push_back(ListAt(std::move(lines), TRect(6, 3, 31, 15), TRect(31, 3, 32, 15), TRect(5, 2, 31, 3),
                             std::move(heading), listHelp));
    w.SeparatorBounds = TRect(3, 16, 36, 17);
    // 33 characters, the width of the bounds above (3 to 36); the two change together.
    w.Separator = std::string(33, '\xC4');
    w.Ok = TRect(3, 17, 17, 19);
    w.Help = TRect(20, 17, 34, 19);
    w.HelpCtx = help;
    return w;
}

// The three lists of distances side by side: 71 x 20 (Totogol) or 71 x 20 at (1, 2, 72, 22).
TDistributionListWindow ThreeListWindow(std::string title, std::array<TDistributionList, 3> lists)
{
    // The callers give only lines, heading and help context and leave the three rectangles empty;
    // they are set here from one left edge per list.
    TDistributionListWindow w;
    w.Width = 71;
    w.Height = 20;
    w.Title = std::move(title);
    // Each list takes 20 cells and a bar of 1, with 2 cells free before the next: the first ends
    // at 23 and the second starts at 25. The third ends at 69, inside the width of 71.
    const int left[3] = {2, 25, 48};
    for (size_t i = 0; i < 3; ++i) {
        TDistributionList& l = lists[i];
        l.Box = TRect(left[i], 3, left[i] + 20, 15);
        l.Bar = TRect(left[i] + 20, 3, left[i] + 21, 15);
        l.Heads = TRect(left[i], 2, left[i] + 21, 3);
        // Moved only after its rectangles are set; l must not be used past this point.
        w.Lists.push_back(std::move(l));
    }
    w.SeparatorBounds = TRect(3, 16, 69, 17);
    // 66 characters, to fill the bounds from 3 to 69.
    w.Separator = std::string(66, '\xC4');
    w.Ok = TRect(20, 17, 34, 19);
    w.Help = TRect(36, 17, 50, 19);
    w.HelpCtx = 2640;
    return w;
}

// The percentage sums of Tris and the number games: (1, 2, 50, 22), one list in the middle.
TDistributionListWindow PercentageSumListWindow(std::vector<std::string> lines)
{
    // The same size and buttons as the two-list window of Totogol, with the only list placed at 14
    // to 34. The box is 20 wide, as are the lines that NarrowLine makes.
    TDistributionListWindow w;
    w.Width = 49;
    w.Height = 20;
    w.Title = "Distribuzione Somma Percentuali";
    w.Lists.push_back(ListAt(std::move(lines), TRect(14, 3, 34, 15), TRect(34, 3, 35, 15), TRect(14, 2, 35, 3),
                             " Tecn.  Col.    %", 2647));
    w.SeparatorBounds = TRect(3, 16, 47, 17);
    w.Separator = std::string(44, '\xC4');
    w.Ok = TRect(9, 17, 23, 19);
    w.Help = TRect(25, 17, 39, 19);
    w.HelpCtx = 2649;
    return w;
}

// The lines of the narrow lists (distances, percentage sums): the value, " : ", the count in 7
// places, two blanks and the percentage, padded to 20.
LineOf NarrowLine(int valueWidth, uint32_t total)
{
    // Both values are captured by copy, because the returned function is used after this one has
    // ended. The total is fixed here, so a window needs its own function for each analysis.
    return [valueWidth, total](int v, uint32_t count) {
        // With a value in 3 places the text before the percentage is 15 long, which leaves 5 cells
        // for it in the 20; a value in 2 places leaves 6.
        return PaddedTo(W(uint64_t(v), valueWidth) + " : " + W(count, 7) + "  " + PercentOfTotalText(count, total), 20);
    };
}

std::string PositionHeading(int p)
{
    // The fixed blanks suit positions of one digit; the windows use 1 to 8.
    return "  " + std::to_string(p) + "a Posizione   ";
}

char CountLetter(int count)
{
    // Keeps each count to one character so that the formula columns stay aligned: 9 stays 9, 10
    // becomes A and 13 becomes D.
    return char(count < 10 ? '0' + count : 'A' + count - 10);
}

}  // namespace

// ---- Totocalcio, Totip and Totogol. ----

TDistributionListWindow DerivedFormulaWindow1X2(const TAnalysis1X2Record& record)
{
    // FormulaCounts and FormulaTable share the index k, so the count found by Lines and the
    // formula printed beside it belong together.
    const TAnalysis1X2Counts& c = record.Counts;
    const uint32_t total = c.ColumnCount;
    // The formula takes 8 cells, the separator 5, the count 5 and the blanks 2, leaving 5 of the
    // 25 for the percentage.
    const LineOf line = [&](int k, uint32_t count) {
        const TFormula1X2& f = record.FormulaTable[size_t(k)];
        const std::string formula = std::string(" ") + CountLetter(f.Ones) + "  " + CountLetter(f.Xs) + "  " +
                                    CountLetter(f.Twos);
        return PaddedTo(formula + "  :  " + W(count, 5) + "  " + PercentOfTotalText(count, total), 25);
    };
    // Formulas are numbered from 1 up to record.FormulaCount, so entry 0 is not listed; formulas
    // that no column has are left out as well.
    return NarrowListWindow("Distribuzione Form. Derivate", "  Formule      Col.    %", 2349, 2350,
                            Lines(c.FormulaCounts, 1, record.FormulaCount, line));
}

TDistributionListWindow BoxPresenceWindowTotogol(const TAnalysisTotogolCounts& c)
{
    // Shares are taken of the columns, not of the boxes ticked. A column ticks several boxes, so
    // the percentages of this window add up to more than 100.
    const LineOf line = [&](int b, uint32_t count) {
        return PaddedTo(W(uint64_t(b), 2) + "    :  " + W(count, 7) + "  " + PercentOfTotalText(count, c.ColumnCount), 25);
    };
    return NarrowListWindow("Presenze 32 Caselle", " Cas.        Col.    %", 2626, 2627, Lines(c.BoxCounts, 1, 32, line));
}

TDistributionListWindow SumWindowTotogol(const TAnalysisTotogolCounts& c)
{
    const LineOf line = [&](int s, uint32_t count) {
        return PaddedTo(W(uint64_t(s), 3) + "   :  " + W(count, 7) + "  " + PercentOfTotalText(count, c.ColumnCount), 25);
    };
    // 228 is the sum of the eight highest boxes, 25 to 32. The range may start at 1 although eight
    // different boxes give at least 36, because sums with a count of 0 make no line.
    return NarrowListWindow("Distribuzione Somma", " Somme       Col.    %", 2633, 2634, Lines(c.SumCounts, 1, 228, line));
}

TDistributionListWindow DistancesWindowTotogol(const TAnalysisTotogolCounts& c)
{
    const LineOf line = NarrowLine(2, c.ColumnCount);
    // The ranges are what eight different boxes out of 32 allow. The smallest gap reaches 4, since
    // seven gaps share at most 31; the largest reaches 25, as with 1 to 7 and 32; first and last
    // box lie 7 to 31 apart.
    return ThreeListWindow("Distribuzione Distanze",
                           {TDistributionList{Lines(c.SmallestGapCounts, 1, 4, line), {}, {}, {}, " Minima Col.    %", 2636},
                            TDistributionList{Lines(c.LargestGapCounts, 1, 25, line), {}, {}, {}, "Massima Col.    %", 2638},
                            TDistributionList{Lines(c.GlobalDistanceCounts, 7, 31, line), {}, {}, {}, "Globale Col.    %", 2639}});
}

TDistributionListWindow PercentageSumsWindowTotogol(const TAnalysisTotogolCounts& c)
{
    // One line function serves both lists, as both take their percentages of the same number of
    // columns.
    const LineOf line = NarrowLine(3, c.ColumnCount);
    TDistributionListWindow w;
    w.Width = 49;
    w.Height = 20;
    w.Title = "Distribuzione Somme Percentuali";
    // Two tables over the same range of sums, side by side: the left list reads
    // PercentageSumCounts and the right one PlayedPercentageSumCounts, each with its own help
    // context.
    w.Lists.push_back(ListAt(Lines(c.PercentageSumCounts, 0, 792, line), TRect(2, 3, 22, 15), TRect(22, 3, 23, 15),
                             TRect(2, 2, 23, 3), " Tecn.  Col.    %", 2647));
    w.Lists.push_back(ListAt(Lines(c.PlayedPercentageSumCounts, 0, 792, line), TRect(25, 3, 45, 15),
                             TRect(45, 3, 46, 15), TRect(25, 2, 46, 3), " Gioc.  Col.    %", 2648));
    w.SeparatorBounds = TRect(3, 16, 47, 17);
    w.Separator = std::string(44, '\xC4');
    w.Ok = TRect(9, 17, 23, 19);
    w.Help = TRect(25, 17, 39, 19);
    w.HelpCtx = 2649;
    return w;
}

TDistributionListWindow PositionsWindowTotogol(const TAnalysisTotogolCounts& c)
{
    // Shorter than the lines of the other windows, because four lists must fit side by side; the
    // box is 17 wide and the text 16.
    const LineOf line = [&](int b, uint32_t count) {
        return PaddedTo(W(uint64_t(b), 2) + ":" + W(count, 6) + " " + PercentOfTotalText(count, c.ColumnCount), 16);
    };
    TDistributionListWindow w;
    w.Width = 78;
    w.Height = 23;
    // At 23 lines the window is taller than the others, so its top is set here. It has no
    // separator.
    w.Top = 1;
    w.Title = "Distribuzione Posizioni";
    for (int p = 1; p <= 8; ++p) {
        // Positions 1 to 4 form the upper row and 5 to 8 the lower one; q is the place within the
        // row, so position 6 is the second list below.
        const int q = p <= 4 ? p : p - 4;
        const int top = p <= 4 ? 2 : 12;
        // For q = 1 the box runs from 2 to 19 with its bar at 19, and the next box starts at 21.
        // The fourth bar ends at 77, inside the width of 78. Table index 0 is not used, as
        // positions count from 1.
        w.Lists.push_back(ListAt(Lines(c.PositionCounts[size_t(p)], 1, 32, line), TRect(19 * q - 17, top, 19 * q, top + 8),
                                 TRect(19 * q, top, 19 * q + 1, top + 8), TRect(19 * q - 17, top - 1, 19 * q, top),
                                 PositionHeading(p), 2650));
    }
    w.Ok = TRect(1, 21, 13, 23);
    w.Help = TRect(13, 21, 25, 23);
    w.HelpCtx = 2651;
    return w;
}

// ---- Tris. ----

TDistributionListWindow HorsesWindowTris(const TAnalysisTrisCounts& c)
{
    // The count handed over is not used: the line reads four tables for the same horse, with their
    // index as the outer one.
    const LineOf line = [&](int h, uint32_t) {
        std::string s = W(uint64_t(h), 2) + " : ";
        for (size_t place = 1; place <= 4; ++place) {
            const uint32_t count = c.HorsePlaceCounts[place][size_t(h)];
            s += W(count, 4) + PercentOfTotalText(count, c.ColumnCount) + "  ";
        }
        return PaddedTo(s, 35);
    };
    // Table 4, shown under the P heading, decides which horses are listed; a horse with 0 there
    // gets no line, whatever the other three hold.
    return StandardListWindow("Distribuzione Cavalli", "       1°  %    2°  %    3°  %     P  % "_cp, 2628, 2628,
                              Lines(c.HorsePlaceCounts[4], 1, 30, line));
}

TDistributionListWindow EvenOddFormulaWindowTris(const TAnalysisTrisCounts& c)
{
    // The index is a formula of three bits, the highest for the first place: 5 is 101 in binary
    // and gives D P D, 0 gives P P P.
    const LineOf line = [&](int index, uint32_t count) {
        std::string s;
        for (int bit : {4, 2, 1}) {
            // A blank goes between the letters and not before the first.
            if (!s.empty())
                s += ' ';
            s += (index & bit) ? 'D' : 'P';
        }
        return PaddedTo(s + " : " + W(count, 4) + "  " + PercentOfTotalText(count, c.ColumnCount), 35);
    };
    // Index 0 is a real formula here, so the range starts at 0, unlike that of the tables counted
    // from 1.
    return StandardListWindow("Distribuzione Formule P-D", "1 2 3    Num    % ", 2630, 2630,
                              Lines(c.EvenOddFormulaCounts, 0, 7, line));
}

TDistributionListWindow RisingFallingFormulaWindowTris(const TAnalysisTrisCounts& c)
{
    // The bits 4, 2 and 1 follow the three pairs of the heading, 1→2, 2→3 and 1→3. Index 4 gives
    // D, C, C.
    const LineOf line = [&](int index, uint32_t count) {
        std::string s = " ";
        for (int bit : {4, 2, 1}) {
            // The text starts with one blank, so a length over 1 shows that a letter is already
            // there and two blanks are due.
            if (s.size() > 1)
                s += "  ";
            s += (index & bit) ? 'D' : 'C';
        }
        return PaddedTo(s + "  : " + W(count, 4) + "  " + PercentOfTotalText(count, c.ColumnCount), 35);
    };
    return StandardListWindow("Distribuzione Formule C-D", "1→22→31→3    Num    % "_cp, 2631, 2631,
                              Lines(c.RisingFallingFormulaCounts, 0, 7, line));
}

TDistributionListWindow SumWindowTris(const TAnalysisTrisCounts& c)
{
    const LineOf line = [&](int s, uint32_t count) {
        return PaddedTo(W(uint64_t(s), 2) + "  : " + W(count, 4) + "  " + PercentOfTotalText(count, c.ColumnCount), 35);
    };
    // The bounds are the sums of the three lowest and the three highest of 30 horses: 1 + 2 + 3 =
    // 6 and 28 + 29 + 30 = 87.
    return StandardListWindow("Distribuzione Somma", "Somma    Num    % ", 2633, 2634, Lines(c.SumCounts, 6, 87, line));
}

TDistributionListWindow ProductWindowTris(const TAnalysisTrisCounts& c)
{
    const LineOf line = [&](int cls, uint32_t count) {
        // Class cls covers a hundred products and ends at high: class 0 is 1 to 100 and class 2 is
        // 201 to 300.
        const uint64_t high = 100 * uint64_t(cls + 1);
        return PaddedTo(W(high - 99, 4) + "-" + W(high, 4) + "  : " + W(count, 4) + "  " +
                            PercentOfTotalText(count, c.ColumnCount),
                        35);
    };
    // The highest product of three different horses out of 30 is 28 x 29 x 30 = 24360, which falls
    // in class 243, from 24301 to 24400.
    return StandardListWindow("Distribuzione Prodotto", "Prodotto      Num    % ", 2635, 2635,
                              Lines(c.ProductClassCounts, 0, 243, line));
}

TDistributionListWindow PercentageSumWindowTris(const TAnalysisTrisCounts& c)
{
    // The number of columns is copied into the line function, so only the table itself is read
    // from c afterwards.
    const LineOf line = NarrowLine(3, c.ColumnCount);
    return PercentageSumListWindow(Lines(c.PercentageSumCounts, 0, 297, line));
}

TDistributionListWindow DistancesWindowTris(const TAnalysisTrisCounts& c)
{
    const LineOf line = NarrowLine(2, c.ColumnCount);
    // Three different horses out of 30 give three distances, the largest being the sum of the
    // other two. The smallest can therefore reach 14, as with 14, 15 and 29; the middle one 28, as
    // with 1, 28 and 29; and the largest lies between 2 and 29.
    return ThreeListWindow("Distribuzione Distanze",
                           {TDistributionList{Lines(c.SmallestDistanceCounts, 1, 14, line), {}, {}, {}, " Minima Col.    %", 2636},
                            TDistributionList{Lines(c.MiddleDistanceCounts, 1, 28, line), {}, {}, {}, "Media   Col.    %", 2637},
                            TDistributionList{Lines(c.LargestDistanceCounts, 2, 29, line), {}, {}, {}, "Massima Col.    %", 2638}});
}

// ---- Lotto and Enalotto. ----

namespace {

// The two-count lines of every value 0..10: i, " : ", each count in 7 with a blank and its
// percentage, two blanks between them.
template <class T>
std::vector<std::string> TwoCountLines(const T& left, const T& right, uint32_t total)
{
    // Both tables must have at least eleven entries, since the loop does not look at their size as
    // Lines does. Rows with two zeros are kept, so the list has the same eleven lines for any
    // analysis.
    std::vector<std::string> lines;
    for (size_t i = 0; i <= 10; ++i)
        lines.push_back(PaddedTo(W(i, 2) + " : " + W(left[i], 7) + " " + PercentOfTotalText(left[i], total) + "  " +
                                     W(right[i], 7) + " " + PercentOfTotalText(right[i], total),
                                 35));
    return lines;
}

}  // namespace

TDistributionListWindow NumbersWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    // Nine blanks bring the number under the heading, which starts its text well to the right.
    const LineOf line = [&](int n, uint32_t count) {
        return PaddedTo(std::string(9, ' ') + W(uint64_t(n), 2) + " : " + W(count, 7) + PercentOfTotalText(count, c.ColumnCount) + "  ", 35);
    };
    return StandardListWindow("Distribuzione Numeri", "                    N° %                "_cp, 2628, 2628,
                              Lines(c.NumberCounts, 1, 90, line));
}

TDistributionListWindow EvenOddWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c, int kind)
{
    // kind chooses the pair of tables: 2 the longest even and odd runs, 3 the parity changes and
    // their longest run, and any other value the plain even and odd counts.
    switch (kind) {
    case 2:
        return StandardListWindow("Distribuzione Cons. Pari e Dispari", "        Pari   %  Dispari   %", 2630, 2630,
                                  TwoCountLines(c.LongestEvenRunCounts, c.LongestOddRunCounts, c.ColumnCount));
    case 3:
        return StandardListWindow("Distribuzione Inter. Pari e Dispari", "        Inter. %  Inter.Con.%", 2630, 2630,
                                  TwoCountLines(c.ParityChangeCounts, c.LongestParityChangeRunCounts, c.ColumnCount));
    default:
        return StandardListWindow("Distribuzione Pari e Dispari", "        Pari   %  Dispari   %", 2630, 2630,
                                  TwoCountLines(c.EvenCounts, c.OddCounts, c.ColumnCount));
    }
}

TDistributionListWindow WhiteBlackWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    // The list and the window share one help context, unlike the sum windows, where they differ.
    return StandardListWindow("Distribuzione Bianchi (1-45) e Neri (46-90)", "     Bianchi   %     Neri   %", 766, 766,
                              TwoCountLines(c.WhiteCounts, c.BlackCounts, c.ColumnCount));
}

TDistributionListWindow SumWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    const LineOf line = [&](int s, uint32_t count) {
        return PaddedTo(W(uint64_t(s), 3) + "  : " + W(count, 7) + "  " + PercentOfTotalText(count, c.ColumnCount), 35);
    };
    // The range holds for two to ten different numbers: 1 + 2 = 3 is the lowest sum and 81 to 90
    // add up to 855, the highest.
    return StandardListWindow("Distribuzione Somma", "Somma      Num    % ", 2633, 2634, Lines(c.SumCounts, 3, 855, line));
}

TDistributionListWindow DistancesWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    const LineOf line = NarrowLine(2, c.ColumnCount);
    // Two different numbers from 1 to 90 are at most 89 apart, so the three lists can share one
    // range; distances that do not occur are left out by Lines.
    return ThreeListWindow("Distribuzione Distanze",
                           {TDistributionList{Lines(c.SmallestGapCounts, 1, 89, line), {}, {}, {}, " Minima Col.    %", 2636},
                            TDistributionList{Lines(c.LargestGapCounts, 1, 89, line), {}, {}, {}, "Massima Col.    %", 2638},
                            TDistributionList{Lines(c.GlobalDistanceCounts, 1, 89, line), {}, {}, {}, "Globale Col.    %", 2639}});
}

TDistributionListWindow SequenceWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c, int kind)
{
    // kind 2, 3 and 4 choose gaps, symmetric pairs and parallel pairs, each beside its longest
    // run; any other value shows the longest consecutive run alone.
    switch (kind) {
    case 2:
        return StandardListWindow("Distribuzione Interruzioni", "        Pres.  %  Consec.   %", 2630, 2630,
                                  TwoCountLines(c.GapCounts, c.LongestGapRunCounts, c.ColumnCount));
    case 3:
        return StandardListWindow("Distribuzione Simmetrie", "        Pres.  %  Consec.   %", 2630, 2630,
                                  TwoCountLines(c.SymmetricPairCounts, c.LongestSymmetricRunCounts, c.ColumnCount));
    case 4:
        return StandardListWindow("Distribuzione Paralleli", "        Pres.  %  Consec.   %", 2630, 2630,
                                  TwoCountLines(c.ParallelPairCounts, c.LongestParallelRunCounts, c.ColumnCount));
    default: {
        // This table has no second count, so it uses a line of its own instead of TwoCountLines.
        // The first count still stands in the same cells.
        const LineOf line = [&](int i, uint32_t count) {
            return PaddedTo(W(uint64_t(i), 2) + " : " + W(count, 7) + " " + PercentOfTotalText(count, c.ColumnCount) + "  ", 35);
        };
        // The last argument keeps the rows with a count of 0, so this list shows the values 0 to
        // 10 in full like those of the other kinds.
        return StandardListWindow("Distribuzione Consecutivi", "        Cons.  %             ", 2630, 2630,
                                  Lines(c.LongestConsecutiveRunCounts, 0, 10, line, true));
    }
    }
}

TDistributionListWindow PercentageSumWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    const LineOf line = NarrowLine(3, c.ColumnCount);
    // The sums need three places, up to 990, as passed to NarrowLine above.
    return PercentageSumListWindow(Lines(c.PercentageSumCounts, 0, 990, line));
}

TDistributionListWindow PositionsWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c)
{
    // The text is padded to 18 for a box 19 wide; the count has 8 places here against 6 in the
    // Totogol window, which has four lists in a row instead of three.
    const LineOf line = [&](int n, uint32_t count) {
        return PaddedTo(W(uint64_t(n), 2) + ":" + W(count, 8) + " " + PercentOfTotalText(count, c.ColumnCount) + " ", 18);
    };
    TDistributionListWindow w;
    w.Width = 66;
    w.Height = 23;
    w.Top = 1;
    w.Title = "Distribuzione Posizioni";
    for (int p = 1; p <= 6; ++p) {
        // x is the right edge of the box and the column of its bar: 21, 42 and 63 for the three
        // places in a row. Position 5 comes second in the lower row, with x = 42.
        const int x = 21 * (p <= 3 ? p : p - 3);
        const int top = p <= 3 ? 2 : 12;
        // Each box is 19 wide and 8 high, with its heading on the line above it. The last bar ends
        // at 64, inside the width of 66, so a wider line needs a wider window.
        w.Lists.push_back(ListAt(Lines(c.PositionCounts[size_t(p)], 1, 90, line), TRect(x - 19, top, x, top + 8),
                                 TRect(x, top, x + 1, top + 8), TRect(x - 19, top - 1, x, top), PositionHeading(p), 2650));
    }
    w.Ok = TRect(1, 21, 13, 23);
    w.Help = TRect(13, 21, 25, 23);
    w.HelpCtx = 2651;
    return w;
}

// ---- The commands. ----


void ShowDerivedFormulaDistribution1X2() { RunDistributionListWindow(DerivedFormulaWindow1X2(AnalysisRecords().Analysis1X2)); }
// Each command builds its window afresh from the analysis records in memory, so it shows the
// counts as they are at that moment. The window holds finished strings and no longer refers to the
// records while it is open.
void ShowBoxPresenceDistributionTotogol() { RunDistributionListWindow(BoxPresenceWindowTotogol(AnalysisRecords().AnalysisTotogol.Counts)); }
void ShowSumDistributionTotogol() { RunDistributionListWindow(SumWindowTotogol(AnalysisRecords().AnalysisTotogol.Counts)); }
void ShowDistancesDistributionTotogol() { RunDistributionListWindow(DistancesWindowTotogol(AnalysisRecords().AnalysisTotogol.Counts)); }
void ShowPercentageSumsDistributionTotogol()
{
    RunDistributionListWindow(PercentageSumsWindowTotogol(AnalysisRecords().AnalysisTotogol.Counts));
}
void ShowPositionsDistributionTotogol() { RunDistributionListWindow(PositionsWindowTotogol(AnalysisRecords().AnalysisTotogol.Counts)); }
void ShowHorsesDistributionTris() { RunDistributionListWindow(HorsesWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowEvenOddFormulaDistributionTris() { RunDistributionListWindow(EvenOddFormulaWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowRisingFallingFormulaDistributionTris()
{
    RunDistributionListWindow(RisingFallingFormulaWindowTris(AnalysisRecords().AnalysisTris.Counts));
}
void ShowSumDistributionTris() { RunDistributionListWindow(SumWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowProductDistributionTris() { RunDistributionListWindow(ProductWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowPercentageSumDistributionTris() { RunDistributionListWindow(PercentageSumWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowDistancesDistributionTris() { RunDistributionListWindow(DistancesWindowTris(AnalysisRecords().AnalysisTris.Counts)); }
void ShowNumbersDistributionLottoEnalotto()
{
    RunDistributionListWindow(NumbersWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
// kind is passed on unchecked; a value other than 2 or 3 opens the plain even and odd counts.
void ShowEvenOddDistributionLottoEnalotto(int kind)
{
    RunDistributionListWindow(EvenOddWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts, kind));
}
void ShowWhiteBlackDistributionLottoEnalotto()
{
    RunDistributionListWindow(WhiteBlackWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
void ShowSumDistributionLottoEnalotto() { RunDistributionListWindow(SumWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts)); }
void ShowDistancesDistributionLottoEnalotto()
{
    RunDistributionListWindow(DistancesWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
// Here too an unknown kind is no error: anything but 2, 3 or 4 opens the list of consecutive runs.
void ShowSequenceDistributionLottoEnalotto(int kind)
{
    RunDistributionListWindow(SequenceWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts, kind));
}
void ShowPercentageSumDistributionLottoEnalotto()
{
    RunDistributionListWindow(PercentageSumWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
void ShowPositionsDistributionLottoEnalotto()
{
    RunDistributionListWindow(PositionsWindowLottoEnalotto(AnalysisRecords().AnalysisLottoEnalotto.Counts));
}
