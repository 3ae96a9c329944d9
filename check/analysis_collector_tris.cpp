// The collector of Tris: the measures of the three horses of one tris.
#include <algorithm>

#include "check/analysis_collectors.h"
#include "check/analysis_counting.h"

// Place matters: the three horses are taken in finishing order, and only the distances sort them.
void CollectAnalysisTris(TAnalysisTrisCounts& c, const TAnalysisInputsTris& in, int h1, int h2, int h3)
{
    const uint16_t selection = in.Selection;
    ++c.ColumnCount;
    CountAt(c.HorsePlaceCounts[1], h1);
    CountAt(c.HorsePlaceCounts[2], h2);
    CountAt(c.HorsePlaceCounts[3], h3);
    // Table 4 gathers the horses whatever their place, so it grows by three per column.
    CountAt(c.HorsePlaceCounts[4], h1);
    CountAt(c.HorsePlaceCounts[4], h2);
    CountAt(c.HorsePlaceCounts[4], h3);
    if (selection & AnalysisPointsTris)
        CountAt(c.PointsCounts, (h1 == in.WinningTris[1]) + (h2 == in.WinningTris[2]) + (h3 == in.WinningTris[3]));
    // One bit per place, the first highest: 7, 4, 9 is odd, even, odd and gives 5.
    if (selection & AnalysisEvenOddTris)
        CountAt(c.EvenOddFormulaCounts, 4 * (h1 & 1) + 2 * (h2 & 1) + (h3 & 1));
    // 2, 5, 9 gives 0 and 9, 5, 2 gives 7. With different horses 1 and 6 cannot occur, as they
    // would contradict the order.
    if (selection & AnalysisRisingFallingTris)
        CountAt(c.RisingFallingFormulaCounts, 4 * (h1 > h2) + 2 * (h2 > h3) + (h1 > h3));
    const int sum = h1 + h2 + h3;
    if (selection & AnalysisSumTris)
        CountAt(c.SumCounts, sum);
    // Subtracting 1 puts products 1..100 in class 0 and 101..200 in class 1.
    if (selection & AnalysisProductTris)
        CountAt(c.ProductClassCounts, (h1 * h2 * h3 - 1) / 100);
    if (selection & AnalysisRemaindersTris) {
        ++c.RemainderBy3Counts[size_t(sum % 3)];
        ++c.RemainderBy4Counts[size_t(sum % 4)];
        ++c.RemainderBy10Counts[size_t(sum % 10)];
    }
    if (selection & AnalysisDistancesTris) {
        const int a = std::min({h1, h2, h3}), cc = std::max({h1, h2, h3});
        // The middle horse is what remains of the sum: 12, 3, 7 gives 22 - 3 - 12 = 7, with
        // distances 4, 5 and 9.
        const int b = sum - a - cc;
        const int d1 = b - a, d2 = cc - b;
        CountAt(c.SmallestDistanceCounts, std::min(d1, d2));
        CountAt(c.MiddleDistanceCounts, std::max(d1, d2));
        CountAt(c.LargestDistanceCounts, d1 + d2);
    }
    if ((selection & AnalysisPercentageSumTris) && in.PercentagesPresent) {
        // A horse outside 1..30 reads cell 0, which the gathering of the inputs leaves at 0.
        const auto at = [](int h) { return size_t(h >= 1 && h <= 30 ? h : 0); };
        CountAt(c.PercentageSumCounts, in.Percent[1][at(h1)] + in.Percent[2][at(h2)] + in.Percent[3][at(h3)]);
    }
}
