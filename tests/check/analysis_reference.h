// The analysis counts as the definitions word them, one position, box, horse or number at a time and
// no tables: what the tests hold the collectors against.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "check/analysis_collectors.h"
#include "tests/support/sign_measures_in_words.h"

namespace reference {

// Returns the sign at position i, counted from 1, as a plain index: 0 for 1, 1 for X, 2 for 2, the
// order in which the formulas are compared below. The result indexes three-entry arrays directly,
// so the column must hold a sign at each position.
inline int Sign(const SignMasks& c, int i)
{
    return words::SignOf(c, i);
}

// Turns the plain sign index into the row order of SignCounts, SignTotalCounts and
// LongestSignRunCounts. The other tables kept per sign take the plain index itself, so the two
// must not be mixed.
inline int Code(int sign)
{
    return SignCodeIndex(sign);
}

// Every measure of one Totocalcio or Totip column counted into c, whatever the selection.
inline void Count1X2(TAnalysis1X2Counts& c, const SignMasks& col, int n, const SignMasks& winning,
                     const SignMasks& previous, const std::array<TFormula1X2, 106>& formulas, uint16_t selection)
{
    // The column count and the sign at each position are counted whatever the selection;
    // everything further down waits for its bit.
    ++c.ColumnCount;
    int count[3] = {0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        ++c.SignCounts[size_t(i)][size_t(Code(Sign(col, i)))];
        ++count[Sign(col, i)];
    }
    const auto on = [&](uint16_t bit) { return (selection & bit) != 0; };
    // The points run from 0 to n, one for each position where the winning column holds the sign
    // played.
    if (on(AnalysisPoints1X2)) {
        int points = 0;
        for (int i = 1; i <= n; ++i)
            points += words::Holds(winning, i, Sign(col, i));
        ++c.PointsCounts[size_t(points)];
    }
    // The row takes the code of the sign, but count[] is still read by the plain index.
    if (on(AnalysisSignTotals1X2))
        for (int s = 0; s < 3; ++s)
            ++c.SignTotalCounts[size_t(Code(s))][size_t(count[s])];
    // Slot 0 is skipped, as formulas are numbered from 1: 13 positions can be split over three
    // signs in 15 x 14 / 2 = 105 ways. The first match ends the search, so a column is counted
    // under one formula at most.
    if (on(AnalysisFormula1X2))
        for (size_t k = 1; k < formulas.size(); ++k)
            if (formulas[k].Ones == count[0] && formulas[k].Xs == count[1] && formulas[k].Twos == count[2]) {
                ++c.FormulaCounts[k];
                break;
            }
    if (on(AnalysisCPDFormula1X2)) {
        // Gives 0 for less, 1 for equal and 2 for more. With 5 ones, 4 Xs and 4 twos the
        // comparisons 1-X, 1-2 and X-2 give cell [2][2][1].
        const auto cmp = [](int a, int b) { return a < b ? 0 : a == b ? 1 : 2; };
        ++c.CPDFormulaCounts[size_t(cmp(count[0], count[1]))][size_t(cmp(count[0], count[2]))]
                            [size_t(cmp(count[1], count[2]))];
    }
    // The runs of the column: start, length and sign.
    struct Run {
        int Sign, Length;
    };
    // Worked column for the run measures below: 1111XX2111122 splits into the runs 4, 2, 1, 4 and
    // 2.
    std::vector<Run> runs;
    for (int i = 1; i <= n; ++i) {
        // The first position has no neighbour before it and opens a run, so back() is never asked
        // of an empty list.
        if (i > 1 && Sign(col, i) == Sign(col, i - 1))
            ++runs.back().Length;
        else
            runs.push_back({Sign(col, i), 1});
    }
    if (on(AnalysisLongestRuns1X2)) {
        // A sign that does not occur keeps 0. The worked column gives 4 for 1, 2 for X and 2 for
        // 2, hence a sum of 8.
        int longest[3] = {0, 0, 0};
        for (const Run& r : runs)
            longest[r.Sign] = std::max(longest[r.Sign], r.Length);
        for (int s = 0; s < 3; ++s)
            ++c.LongestSignRunCounts[size_t(Code(s))][size_t(longest[s])];
        ++c.LongestRunSumCounts[size_t(longest[0] + longest[1] + longest[2])];
    }
    if (on(AnalysisInterruptions1X2)) {
        // Each run but the first begins with a change, so five runs make four changes. This needs
        // at least one position, or the subtraction would wrap round.
        ++c.ChangeCounts[runs.size() - 1];
        ++c.LongestChangeRunCounts[size_t(words::ChangeRun(col, n))];
        int ends[3] = {0, 0, 0};
        // The last run is left out because the end of the column closes it, not a change. In the
        // worked column 1 ends two runs, X one and 2 one, which add up to the four changes.
        for (size_t r = 0; r + 1 < runs.size(); ++r)
            ++ends[runs[r].Sign];
        for (int s = 0; s < 3; ++s)
            ++c.SignRunEndCounts[size_t(s)][size_t(ends[s])];
    }
    int symmetric = 0, parallel = 0, triples = 0, symmetricOf[3] = {0, 0, 0}, parallelOf[3] = {0, 0, 0};
    // Six pairs of each kind. With 13 positions the symmetric ones are 1-13 to 6-8 and the
    // parallel ones 1-8 to 6-13, position 7 being the centre; with 12 they are 1-12 to 6-7 and 1-7
    // to 6-12.
    for (int j = 1; j <= 6; ++j) {
        const int s = Sign(col, j), sym = Sign(col, n + 1 - j), par = Sign(col, j + n - 6);
        if (s == sym) {
            ++symmetric;
            ++symmetricOf[s];
        }
        if (s == par) {
            ++parallel;
            ++parallelOf[s];
        }
        // A triple needs position j and both its partners alike. The partners are never the same
        // position, since that would take j = 3.5.
        triples += s == sym && s == par;
    }
    if (on(AnalysisSymmetries1X2)) {
        ++c.SymmetricPairCounts[size_t(symmetric)];
        ++c.LongestSymmetricRunCounts[size_t(words::PairRun(col, n, true))];
        for (int s = 0; s < 3; ++s)
            ++c.SignSymmetricPairCounts[size_t(s)][size_t(symmetricOf[s])];
    }
    if (on(AnalysisParallels1X2)) {
        ++c.ParallelPairCounts[size_t(parallel)];
        ++c.LongestParallelRunCounts[size_t(words::PairRun(col, n, false))];
        for (int s = 0; s < 3; ++s)
            ++c.SignParallelPairCounts[size_t(s)][size_t(parallelOf[s])];
    }
    if (on(AnalysisSymmetriesPlusParallels1X2)) {
        // The sum can reach 12, six pairs of each kind, while the triples stop at 6.
        ++c.SymmetricParallelCounts[size_t(symmetric + parallel)];
        ++c.SymmetricParallelTripleCounts[size_t(triples)];
    }
    if (on(AnalysisConvergence1X2)) {
        const ConvergenceWalk direct = words::Walk(col, n, true), inverse = words::Walk(col, n, false);
        ++c.CentreDirectCounts[direct.Centre];
        ++c.CentreInverseCounts[inverse.Centre];
        ++c.ArmsDirectCounts[direct.Arms];
        ++c.ArmsInverseCounts[inverse.Arms];
    }
    if (on(AnalysisRepetitions1X2)) {
        int repeated = 0, run = 0, longest = 0;
        for (int i = 1; i <= n; ++i) {
            // A position that repeats the previous column lengthens the stretch and any other sets
            // it back to 0. The stretch is raised before it is compared, so the current position
            // counts in it.
            if (words::Holds(previous, i, Sign(col, i))) {
                ++repeated;
                longest = std::max(longest, ++run);
            } else {
                run = 0;
            }
        }
        ++c.RepetitionCounts[size_t(repeated)];
        ++c.LongestRepetitionRunCounts[size_t(longest)];
    }
    if (on(AnalysisSequences1X2)) {
        // Indexed by the run length itself, so a column of 13 equal signs needs slot 13.
        int byLength[14] = {}, even = 0, odd = 0, ofSign[3] = {0, 0, 0};
        for (const Run& r : runs) {
            ++byLength[r.Length];
            (r.Length % 2 == 0 ? even : odd) += 1;
            ++ofSign[r.Sign];
        }
        // Row 0 stands for length 1. Runs longer than 7 have no row here, yet they still count in
        // the even, odd and per-sign totals.
        for (int L = 1; L <= 7; ++L)
            ++c.RunLengthCounts[size_t(L - 1)][size_t(byLength[L])];
        ++c.EvenLengthRunCounts[size_t(even)];
        ++c.OddLengthRunCounts[size_t(odd)];
        for (int s = 0; s < 3; ++s)
            ++c.SignRunCounts[size_t(s)][size_t(ofSign[s])];
    }
    if (on(AnalysisGroups1X2)) {
        // The measures lie in one array: six for pairs from 0, eight for trios from 6 and eight
        // for quartets from 14.
        const std::array<int, words::GroupMeasureCount> g = words::GroupMeasures(col, n);
        for (size_t i = 0; i < 6; ++i)
            ++c.PairCounts[i][size_t(g[i])];
        for (size_t i = 0; i < 8; ++i)
            ++c.TrioCounts[i][size_t(g[6 + i])];
        for (size_t i = 0; i < 8; ++i)
            ++c.QuartetCounts[i][size_t(g[14 + i])];
    }
}

// Counts one Totogol column into c. The eight boxes must be distinct, within 1 to 32 and in
// ascending order, because positions, gaps and runs are read from neighbouring entries. The box,
// position and gap counts ignore the selection.
inline void CountTotogol(TAnalysisTotogolCounts& c, const std::array<uint8_t, 8>& x, const TAnalysisInputsTotogol& in)
{
    ++c.ColumnCount;
    const auto on = [&](uint16_t bit) { return (in.Selection & bit) != 0; };
    const auto holds = [&](int box) { return std::find(x.begin(), x.end(), box) != x.end(); };
    // The winning boxes lie in two 16-bit words, bit 0 being box 1 in the low word and box 17 in
    // the high one. Box 20 is thus bit 3 of the high word.
    const auto winning = [&](int box) {
        return box <= 16 ? ((in.WinningLow >> (box - 1)) & 1) != 0 : ((in.WinningHigh >> (box - 17)) & 1) != 0;
    };
    int sum = 0, points = 0, even = 0;
    for (int k = 0; k < 8; ++k) {
        ++c.BoxCounts[x[size_t(k)]];
        ++c.PositionCounts[size_t(k + 1)][x[size_t(k)]];
        sum += x[size_t(k)];
        points += winning(x[size_t(k)]);
        even += x[size_t(k)] % 2 == 0;
    }
    // Seven gaps, each at least 1 for ascending boxes. The boxes 1 2 3 7 9 10 20 21 give 1 1 4 2 1
    // 10 1 and serve as the example below.
    std::vector<int> gaps;
    for (int k = 0; k < 7; ++k)
        gaps.push_back(x[size_t(k + 1)] - x[size_t(k)]);
    // A longest run of successive items that hold a property.
    const auto longestRun = [](const std::vector<bool>& v) {
        int best = 0, run = 0;
        for (bool b : v) {
            run = b ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    // Only a gap above 1 is an interruption. The example has three, of which 4 and 2 stand side by
    // side, so the longest run is 2.
    std::vector<bool> interrupted;
    for (int g : gaps)
        interrupted.push_back(g > 1);
    ++c.GapCounts[size_t(std::count(interrupted.begin(), interrupted.end(), true))];
    ++c.LongestGapRunCounts[size_t(longestRun(interrupted))];
    if (on(AnalysisPointsTotogol))
        ++c.PointsCounts[size_t(points)];
    if (on(AnalysisEvenOddTotogol)) {
        ++c.EvenCounts[size_t(even)];
        std::vector<bool> changes;
        // Each position goes into exactly one of the two tables, so for a given position their
        // counts add up to the columns counted.
        for (int k = 0; k < 8; ++k)
            ++(x[size_t(k)] % 2 == 0 ? c.EvenAtPositionCounts : c.OddAtPositionCounts)[size_t(k + 1)];
        // Compares neighbours in ascending order. The example changes parity at 1-2, 2-3, 9-10 and
        // 20-21: four changes, at most two in a row.
        for (int k = 0; k < 7; ++k)
            changes.push_back(x[size_t(k)] % 2 != x[size_t(k + 1)] % 2);
        ++c.ParityChangeCounts[size_t(std::count(changes.begin(), changes.end(), true))];
        ++c.LongestParityChangeRunCounts[size_t(longestRun(changes))];
    }
    if (on(AnalysisSumTotogol))
        ++c.SumCounts[size_t(sum)];
    if (on(AnalysisRemaindersTotogol)) {
        ++c.RemainderBy3Counts[size_t(sum % 3)];
        ++c.RemainderBy4Counts[size_t(sum % 4)];
        ++c.RemainderBy9Counts[size_t(sum % 9)];
    }
    if (on(AnalysisDistancesTotogol)) {
        ++c.SmallestGapCounts[size_t(*std::min_element(gaps.begin(), gaps.end()))];
        ++c.LargestGapCounts[size_t(*std::max_element(gaps.begin(), gaps.end()))];
        ++c.GlobalDistanceCounts[size_t(x[7] - x[0])];
        // A gap above 8 falls in no row, as the 10 of the example; it still counts as the largest
        // gap.
        for (int d = 1; d <= 8; ++d)
            ++c.ExactGapCounts[size_t(d)][size_t(std::count(gaps.begin(), gaps.end(), d))];
    }
    if (on(AnalysisConsecutivesTotogol)) {
        // The first box opens a run of length 1, so a box standing alone is a run too. The example
        // gives 3, 1, 2 and 2.
        std::vector<int> runs{1};
        for (int g : gaps) {
            if (g == 1)
                ++runs.back();
            else
                runs.push_back(1);
        }
        ++c.LongestConsecutiveRunCounts[size_t(*std::max_element(runs.begin(), runs.end()))];
        for (int L = 1; L <= 8; ++L)
            ++c.ExactRunCounts[size_t(L)][size_t(std::count(runs.begin(), runs.end(), L))];
    }
    if (on(AnalysisSymmetriesParallelsTotogol)) {
        std::vector<bool> sym, par;
        // Box b is symmetric to 33 - b (1 with 32, 16 with 17) and parallel to b + 16 (1 with 17).
        // Stopping at 16 visits each pair once, from its lower box. The runs are over successive
        // box numbers, not over successive boxes of the column.
        for (int b = 1; b <= 16; ++b) {
            sym.push_back(holds(b) && holds(33 - b));
            par.push_back(holds(b) && holds(b + 16));
        }
        const int s = int(std::count(sym.begin(), sym.end(), true)), p = int(std::count(par.begin(), par.end(), true));
        ++c.SymmetricPairCounts[size_t(s)];
        ++c.LongestSymmetricRunCounts[size_t(longestRun(sym))];
        ++c.ParallelPairCounts[size_t(p)];
        ++c.LongestParallelRunCounts[size_t(longestRun(par))];
        // One box may belong to a pair of each kind: 1, 16, 17 and 32 alone make two symmetric and
        // two parallel pairs.
        ++c.SymmetricParallelCounts[size_t(s + p)];
    }
    if (on(AnalysisPercentageSumsTotogol)) {
        int technical = 0, played = 0;
        for (uint8_t b : x) {
            technical += in.TechnicalPercent[b];
            played += in.PlayedPercent[b];
        }
        // Each percentage list has its own flag. Where a list is absent its table stays untouched,
        // rather than gaining a column at sum 0.
        if (in.TechnicalPercentagesPresent)
            ++c.PercentageSumCounts[size_t(technical)];
        if (in.PlayedPercentagesPresent)
            ++c.PlayedPercentageSumCounts[size_t(played)];
    }
}

// Counts one Tris column into c, the horses given in order of placing. The examples below use 7,
// 12, 9.
inline void CountTris(TAnalysisTrisCounts& c, int h1, int h2, int h3, const TAnalysisInputsTris& in)
{
    ++c.ColumnCount;
    const auto on = [&](uint16_t bit) { return (in.Selection & bit) != 0; };
    const int h[3] = {h1, h2, h3};
    for (int p = 0; p < 3; ++p) {
        ++c.HorsePlaceCounts[size_t(p + 1)][size_t(h[p])];
        // Row 4 gathers the horse over all three places, beside the rows 1 to 3 of the single
        // places.
        ++c.HorsePlaceCounts[4][size_t(h[p])];
    }
    if (on(AnalysisPointsTris)) {
        int points = 0;
        // A point needs the right horse in the right place: against a winning 7, 9, 12 the example
        // scores 1. WinningTris is read from slot 1.
        for (int p = 0; p < 3; ++p)
            points += h[p] == in.WinningTris[size_t(p + 1)];
        ++c.PointsCounts[size_t(points)];
    }
    if (on(AnalysisEvenOddTris))
        ++c.EvenOddFormulaCounts[size_t((h1 % 2 ? 4 : 0) + (h2 % 2 ? 2 : 0) + (h3 % 2 ? 1 : 0))];
    if (on(AnalysisRisingFallingTris))
        ++c.RisingFallingFormulaCounts[size_t((h1 > h2 ? 4 : 0) + (h2 > h3 ? 2 : 0) + (h1 > h3 ? 1 : 0))];
    const int sum = h1 + h2 + h3;
    if (on(AnalysisSumTris))
        ++c.SumCounts[size_t(sum)];
    if (on(AnalysisProductTris)) {
        // The class of the product: the hundred it lies in, 1..100 being class 0.
        int product = h1 * h2 * h3, cls = 0;
        // The upper bound belongs to the class: 100 stays in 0 and 101 goes to 1. The example's
        // product of 756 ends in class 7.
        while (product > 100 * (cls + 1))
            ++cls;
        ++c.ProductClassCounts[size_t(cls)];
    }
    if (on(AnalysisRemaindersTris)) {
        ++c.RemainderBy3Counts[size_t(sum % 3)];
        ++c.RemainderBy4Counts[size_t(sum % 4)];
        ++c.RemainderBy10Counts[size_t(sum % 10)];
    }
    if (on(AnalysisDistancesTris)) {
        std::array<int, 3> d = {std::abs(h1 - h2), std::abs(h2 - h3), std::abs(h1 - h3)};
        // Sorting puts smallest, middle and largest in order: 5, 3, 2 becomes 2, 3, 5. The largest
        // is the sum of the other two.
        std::sort(d.begin(), d.end());
        ++c.SmallestDistanceCounts[size_t(d[0])];
        ++c.MiddleDistanceCounts[size_t(d[1])];
        ++c.LargestDistanceCounts[size_t(d[2])];
    }
    // The percentage of a horse depends on its place, so the first index is the place, from 1, and
    // the second the horse.
    if (on(AnalysisPercentageSumTris) && in.PercentagesPresent)
        ++c.PercentageSumCounts[size_t(in.Percent[1][size_t(h1)] + in.Percent[2][size_t(h2)] + in.Percent[3][size_t(h3)])];
}

// Counts one column of Lotto or Enalotto numbers into c. The numbers must be distinct and
// ascending, since gaps and runs are taken from neighbours, and the distances need at least two of
// them. The length may vary from column to column.
inline void CountNumbers(TAnalysisLottoEnalottoCounts& c, const std::vector<int>& x, const TAnalysisInputsLottoEnalotto& in)
{
    ++c.ColumnCount;
    const auto on = [&](uint16_t bit) { return (in.Selection & bit) != 0; };
    const int k = int(x.size());
    const auto holds = [&](int v) { return std::find(x.begin(), x.end(), v) != x.end(); };
    const auto longestRun = [](const std::vector<bool>& v) {
        int best = 0, run = 0;
        for (bool b : v) {
            run = b ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    int sum = 0, points = 0;
    for (int i = 0; i < k; ++i) {
        ++c.NumberCounts[size_t(x[size_t(i)])];
        // The position table is filled for the first six numbers only; those of a longer column
        // still enter NumberCounts.
        if (i < 6)
            ++c.PositionCounts[size_t(i + 1)][size_t(x[size_t(i)])];
        sum += x[size_t(i)];
        points += in.Winning[size_t(x[size_t(i)])];
    }
    // The points hang on a flag of their own and not on a selection bit.
    if (in.CountsPoints)
        ++c.PointsCounts[size_t(points)];
    // The first two lists get an entry for each number, the others one for each number but the
    // last.
    std::vector<bool> evens, odds, changes, consecutive, interrupted, symmetric, parallel;
    for (int i = 0; i < k; ++i) {
        evens.push_back(x[size_t(i)] % 2 == 0);
        odds.push_back(x[size_t(i)] % 2 == 1);
        if (i + 1 < k) {
            changes.push_back(x[size_t(i)] % 2 != x[size_t(i + 1)] % 2);
            consecutive.push_back(x[size_t(i + 1)] - x[size_t(i)] == 1);
            interrupted.push_back(x[size_t(i + 1)] - x[size_t(i)] > 1);
            bool s = false, p = false;
            // Looks for a later number that makes 91 with this one, or lies 45 above it. Only the
            // lower number of a pair is marked, so 3 10 81 88 marks 3 and 10: a symmetric run of
            // 2. The last number could only be the upper one and needs no entry.
            for (int j = i + 1; j < k; ++j) {
                s = s || x[size_t(i)] + x[size_t(j)] == 91;
                p = p || x[size_t(j)] - x[size_t(i)] == 45;
            }
            symmetric.push_back(s);
            parallel.push_back(p);
        }
    }
    const auto count = [](const std::vector<bool>& v) { return size_t(std::count(v.begin(), v.end(), true)); };
    if (on(AnalysisEvenOddNumbers)) {
        ++c.EvenCounts[count(evens)];
        ++c.OddCounts[count(odds)];
        ++c.LongestEvenRunCounts[size_t(longestRun(evens))];
        ++c.LongestOddRunCounts[size_t(longestRun(odds))];
        ++c.ParityChangeCounts[count(changes)];
        ++c.LongestParityChangeRunCounts[size_t(longestRun(changes))];
    }
    if (on(AnalysisWhiteBlackNumbers)) {
        const size_t white = size_t(std::count_if(x.begin(), x.end(), [](int v) { return v <= 45; }));
        ++c.WhiteCounts[white];
        ++c.BlackCounts[size_t(k) - white];
    }
    if (on(AnalysisSumNumbers))
        ++c.SumCounts[size_t(sum)];
    if (on(AnalysisRemaindersNumbers)) {
        ++c.RemainderBy3Counts[size_t(sum % 3)];
        ++c.RemainderBy4Counts[size_t(sum % 4)];
        ++c.RemainderBy10Counts[size_t(sum % 10)];
    }
    std::vector<int> gaps;
    for (int i = 0; i + 1 < k; ++i)
        gaps.push_back(x[size_t(i + 1)] - x[size_t(i)]);
    if (on(AnalysisDistancesNumbers)) {
        ++c.SmallestGapCounts[size_t(*std::min_element(gaps.begin(), gaps.end()))];
        ++c.LargestGapCounts[size_t(*std::max_element(gaps.begin(), gaps.end()))];
        ++c.GlobalDistanceCounts[size_t(x.back() - x.front())];
    }
    // The list holds links between neighbours, and n links join n + 1 numbers: 4 5 6 20 has two
    // links in a row, hence 3. Without a link the answer is 1.
    if (on(AnalysisConsecutivesNumbers))
        ++c.LongestConsecutiveRunCounts[size_t(longestRun(consecutive) + 1)];
    if (on(AnalysisInterruptionsNumbers)) {
        ++c.GapCounts[count(interrupted)];
        ++c.LongestGapRunCounts[size_t(longestRun(interrupted))];
    }
    int symmetricPairs = 0, parallelPairs = 0;
    // The partner of a number up to 45 lies above 45 in both cases, so each pair is met once.
    // These totals go by number, whereas the runs above follow the order of the column.
    for (int a = 1; a <= 45; ++a) {
        symmetricPairs += holds(a) && holds(91 - a);
        parallelPairs += holds(a) && holds(a + 45);
    }
    if (on(AnalysisSymmetriesNumbers)) {
        ++c.SymmetricPairCounts[size_t(symmetricPairs)];
        ++c.LongestSymmetricRunCounts[size_t(longestRun(symmetric))];
    }
    if (on(AnalysisParallelsNumbers)) {
        ++c.ParallelPairCounts[size_t(parallelPairs)];
        ++c.LongestParallelRunCounts[size_t(longestRun(parallel))];
    }
    // The table is touched only where percentages were given, even if the measure is selected.
    if (on(AnalysisPercentageSumNumbers) && in.PercentagesPresent) {
        int p = 0;
        for (int v : x)
            p += in.Percent[size_t(v)];
        ++c.PercentageSumCounts[size_t(p)];
    }
}

}  // namespace reference
