// The collector of Totocalcio and Totip: the measures of one sign column, taken from the tables
// indexed by a sign mask and from the layout metrics of the column.
#include <algorithm>
#include <bit>

#include "check/analysis_collectors.h"
#include "check/analysis_counting.h"
#include "core/column_metrics_1x2.h"

// Sorts the positions into three masks that do not overlap, one a sign, then uses them as indexes
// into the tables. Each measure is counted by raising the counter of its value, and those under a
// selection bit are skipped when the bit is off.
void CollectAnalysis1X2(TAnalysis1X2Counts& c, const TAnalysisInputs1X2& in, const SignMasks& column)
{
    const int n = in.Positions;
    // One bit a position: 13 positions give 0x1FFF. It drops stray higher bits before they can
    // reach a table index.
    const unsigned all = (1u << n) - 1u;
    const unsigned m1 = column[SignOne] & all;
    const unsigned mX = column[SignX] & all & ~m1;
    // The sign 2 takes whatever is left, so a position with no sign at all also counts as 2 and
    // the masks always cover the column. With 4 positions, 1 on 0011 and X on 0110, the masks
    // become 0011, 0100 and 1000.
    const unsigned m2 = all & ~(m1 | mX);
    const SignMasks proper{uint16_t(m1), uint16_t(mX), uint16_t(m2)};
    const SignPatternTables& t = *in.Tables;
    const uint16_t selection = in.Selection;
    ++c.ColumnCount;

    // The sign of each position, 1 before X before 2 as a position holding several would read.
    for (unsigned m = m1; m != 0; m &= m - 1)
        ++c.SignCounts[size_t(std::countr_zero(m) + 1)][0];
    for (unsigned m = mX; m != 0; m &= m - 1)
        ++c.SignCounts[size_t(std::countr_zero(m) + 1)][1];
    for (unsigned m = m2; m != 0; m &= m - 1)
        ++c.SignCounts[size_t(std::countr_zero(m) + 1)][3];

    const SignMaskTable& bits = t.SetBitCount13;
    const int a = bits[m1], b = bits[mX], d = bits[m2];
    if (selection & AnalysisPoints1X2) {
        const SignMasks& w = in.WinningColumn;
        // A position scores when the winning column holds the sign played there. The masks do not
        // overlap, so it scores once at most, even if the winning column has several signs on it.
        CountAt(c.PointsCounts, bits[((w[SignOne] & m1) | (w[SignX] & mX) | (w[SignTwo] & m2)) & all]);
    }
    if (selection & AnalysisSignTotals1X2) {
        CountAt(c.SignTotalCounts[0], a);
        CountAt(c.SignTotalCounts[1], b);
        CountAt(c.SignTotalCounts[3], d);
    }
    // Two counts are enough for the index, because the third is what remains of the positions.
    if (selection & AnalysisFormula1X2)
        CountAt(c.FormulaCounts, in.FormulaIndex[size_t(a)][size_t(b)]);
    if (selection & AnalysisCPDFormula1X2) {
        // Gives 0 for less, 1 for equal and 2 for greater. Six 1s, four Xs and three 2s go to
        // [2][2][2], and 5, 5 and 3 to [1][2][2].
        const auto cmp = [](int x, int y) { return x < y ? 0 : x == y ? 1 : 2; };
        ++c.CPDFormulaCounts[size_t(cmp(a, b))][size_t(cmp(a, d))][size_t(cmp(b, d))];
    }
    if (selection & AnalysisLongestRuns1X2) {
        const int r1 = t.LongestRunTable[m1], rX = t.LongestRunTable[mX], r2 = t.LongestRunTable[m2];
        CountAt(c.LongestSignRunCounts[0], r1);
        CountAt(c.LongestSignRunCounts[1], rX);
        CountAt(c.LongestSignRunCounts[3], r2);
        // The sum of the three longest runs, one a sign, not the longest run of the column.
        CountAt(c.LongestRunSumCounts, r1 + rX + r2);
    }
    if (selection & AnalysisInterruptions1X2) {
        const int e1 = t.PatternRunEnds[m1], eX = t.PatternRunEnds[mX], e2 = t.PatternRunEnds[m2];
        CountAt(c.ChangeCounts, e1 + eX + e2);
        // A longest run over the whole column cannot be had by adding figures by sign, so it is
        // worked out from the three masks together.
        CountAt(c.LongestChangeRunCounts, LongestChangeRun1X2(proper, n));
        CountAt(c.SignRunEndCounts[0], e1);
        CountAt(c.SignRunEndCounts[1], eX);
        CountAt(c.SignRunEndCounts[2], e2);
    }
    // Read outside the selections because the symmetries, the parallels and their sum all use
    // these values.
    const int s1 = t.PatternSymmetricPairs[m1], sX = t.PatternSymmetricPairs[mX], s2 = t.PatternSymmetricPairs[m2];
    const int p1 = t.PatternParallelPairs[m1], pX = t.PatternParallelPairs[mX], p2 = t.PatternParallelPairs[m2];
    if (selection & AnalysisSymmetries1X2) {
        CountAt(c.SymmetricPairCounts, s1 + sX + s2);
        CountAt(c.LongestSymmetricRunCounts, LongestSymmetryRun1X2(proper, n));
        CountAt(c.SignSymmetricPairCounts[0], s1);
        CountAt(c.SignSymmetricPairCounts[1], sX);
        CountAt(c.SignSymmetricPairCounts[2], s2);
    }
    if (selection & AnalysisParallels1X2) {
        CountAt(c.ParallelPairCounts, p1 + pX + p2);
        CountAt(c.LongestParallelRunCounts, LongestParallelRun1X2(proper, n));
        CountAt(c.SignParallelPairCounts[0], p1);
        CountAt(c.SignParallelPairCounts[1], pX);
        CountAt(c.SignParallelPairCounts[2], p2);
    }
    if (selection & AnalysisSymmetriesPlusParallels1X2) {
        CountAt(c.SymmetricParallelCounts, s1 + sX + s2 + p1 + pX + p2);
        CountAt(c.SymmetricParallelTripleCounts,
                t.PatternTriples[m1] + t.PatternTriples[mX] + t.PatternTriples[m2]);
    }
    if (selection & AnalysisConvergence1X2) {
        // Each walk yields both a centre and arms, so it is done once and counted twice.
        const ConvergenceWalk direct = ConvergenceDirect1X2(proper, n);
        const ConvergenceWalk inverse = ConvergenceInverse1X2(proper, n);
        CountAt(c.CentreDirectCounts, direct.Centre);
        CountAt(c.CentreInverseCounts, inverse.Centre);
        CountAt(c.ArmsDirectCounts, direct.Arms);
        CountAt(c.ArmsInverseCounts, inverse.Arms);
    }
    if (selection & AnalysisRepetitions1X2) {
        const SignMasks& p = in.PreviousWinningColumn;
        // The comparison is that of the points, against the previous winning column. The mask is
        // kept because both the number of repeated positions and their longest run are read from
        // it.
        const unsigned e = ((p[SignOne] & m1) | (p[SignX] & mX) | (p[SignTwo] & m2)) & all;
        CountAt(c.RepetitionCounts, bits[e]);
        CountAt(c.LongestRepetitionRunCounts, t.LongestRunTable[e]);
    }
    if (selection & AnalysisSequences1X2) {
        // Lengths start at 1 and the tables at 0. Lengths above 7 have no counter of their own
        // here.
        for (int L = 1; L <= 7; ++L) {
            const SignMaskTable& runs = t.RunsOfLength[size_t(L - 1)];
            CountAt(c.RunLengthCounts[size_t(L - 1)], runs[m1] + runs[mX] + runs[m2]);
        }
        const int even1 = t.EvenLengthRunsTable[m1], evenX = t.EvenLengthRunsTable[mX], even2 = t.EvenLengthRunsTable[m2];
        const int odd1 = t.OddLengthRunsTable[m1], oddX = t.OddLengthRunsTable[mX], odd2 = t.OddLengthRunsTable[m2];
        CountAt(c.EvenLengthRunCounts, even1 + evenX + even2);
        CountAt(c.OddLengthRunCounts, odd1 + oddX + odd2);
        // A run has either an even or an odd length, so the two add up to all the runs of the
        // sign.
        CountAt(c.SignRunCounts[0], even1 + odd1);
        CountAt(c.SignRunCounts[1], evenX + oddX);
        CountAt(c.SignRunCounts[2], even2 + odd2);
    }
    if (selection & AnalysisGroups1X2) {
        using K = GroupKind;
        using S = GroupStep;
        // Pairs fill six slots, not eight, since two positions cannot hold three different signs.
        // Slots 4 and 5 therefore hold the equal groups here, while for trios and quartets those
        // are slots 6 and 7.
        CountAt(c.PairCounts[0], CountGroups1X2(proper, n, 2, K::OneSign, S::Aligned));
        CountAt(c.PairCounts[1], CountGroups1X2(proper, n, 2, K::OneSign, S::Sliding));
        CountAt(c.PairCounts[2], CountGroups1X2(proper, n, 2, K::TwoSign, S::Aligned));
        CountAt(c.PairCounts[3], CountGroups1X2(proper, n, 2, K::TwoSign, S::Sliding));
        CountAt(c.PairCounts[4], MaxEqualGroups1X2(proper, n, 2, S::Aligned));
        CountAt(c.PairCounts[5], MaxEqualGroups1X2(proper, n, 2, S::Sliding));
        // Fills eight slots in a fixed order: one, two and three signs, each aligned and then
        // sliding, then the two greatest counts of equal groups. Changing the order of either list
        // would move the counts to other slots.
        const auto groups = [&](auto& table, int g) {
            size_t i = 0;
            for (K kind : {K::OneSign, K::TwoSign, K::ThreeSign})
                for (S step : {S::Aligned, S::Sliding})
                    CountAt(table[i++], CountGroups1X2(proper, n, g, kind, step));
            CountAt(table[i++], MaxEqualGroups1X2(proper, n, g, S::Aligned));
            CountAt(table[i], MaxEqualGroups1X2(proper, n, g, S::Sliding));
        };
        groups(c.TrioCounts, 3);
        groups(c.QuartetCounts, 4);
    }
}
