// The collector of Lotto and Enalotto: the measures of the k ascending numbers of one column.
#include <algorithm>
#include <bit>

#include "check/analysis_collectors.h"
#include "check/analysis_counting.h"

namespace {

// The numbers of a column as bits: number n is bit n of the pair of words.
struct NumberBits {
    // Numbers up to 63 fall in Low and 64 to 90 in High, where 64 is bit 0 and 90 is bit 26.
    uint64_t Low = 0, High = 0;
    void Set(int n) { (n < 64 ? Low : High) |= uint64_t(1) << (n & 63); }
    // Anything outside 1 to 90 is answered with false, so a caller can ask for x + 45 without
    // checking that it still is a number of the game.
    bool Has(int n) const { return n >= 1 && n <= 90 && (((n < 64 ? Low : High) >> (n & 63)) & 1) != 0; }
};

}  // namespace

// The numbers must be ascending: the gaps, the total distance and the search for partners among
// later numbers all depend on it.
void CollectAnalysisLottoEnalotto(TAnalysisLottoEnalottoCounts& c, const TAnalysisInputsLottoEnalotto& in,
                                  const NumberListBytes& numbers, int k)
{
    // A k of 0 or less is read as 1, and one too large is cut to the size of the list, so x[0] and
    // x[k - 1] always exist.
    k = std::clamp(k, 1, NumberListSize);
    const uint16_t selection = in.Selection;
    const uint8_t* x = numbers.data();
    ++c.ColumnCount;
    int sum = 0;
    for (int i = 0; i < k; ++i) {
        CountAt(c.NumberCounts, x[i]);
        sum += x[i];
    }
    // The first six places alone have tables of their own, numbered from 1. Longer columns add
    // nothing for the rest.
    for (int p = 0; p < std::min(6, k); ++p)
        CountAt(c.PositionCounts[size_t(p + 1)], x[p]);
    // The points depend on this flag, not on a selection bit.
    if (in.CountsPoints) {
        int points = 0;
        // Adds the value the table holds for each number. One above 90 reads slot 0, which keeps
        // the index in range.
        for (int i = 0; i < k; ++i)
            points += in.Winning[x[i] <= 90 ? x[i] : 0];
        CountAt(c.PointsCounts, points);
    }
    if (selection & AnalysisEvenOddNumbers) {
        // For 4, 9, 12, 20, 33 there are 3 even numbers, the longest even run is 2 (12, 20) and
        // the longest odd run 1. Parity changes 3 times, twice in a row at the start, so the
        // longest run of changes is 2.
        int even = 0, evenRun = 0, longestEven = 0, oddRun = 0, longestOdd = 0;
        int changes = 0, changeRun = 0, longestChange = 0;
        for (int i = 0; i < k; ++i) {
            if ((x[i] & 1) == 0) {
                ++even;
                longestEven = std::max(longestEven, ++evenRun);
                oddRun = 0;
            } else {
                longestOdd = std::max(longestOdd, ++oddRun);
                evenRun = 0;
            }
            if (i > 0) {
                // The lowest bit of the exclusive or is set when one number is even and the other
                // odd.
                if ((x[i] ^ x[i - 1]) & 1) {
                    ++changes;
                    longestChange = std::max(longestChange, ++changeRun);
                } else {
                    changeRun = 0;
                }
            }
        }
        CountAt(c.EvenCounts, even);
        CountAt(c.OddCounts, k - even);
        CountAt(c.LongestEvenRunCounts, longestEven);
        CountAt(c.LongestOddRunCounts, longestOdd);
        CountAt(c.ParityChangeCounts, changes);
        CountAt(c.LongestParityChangeRunCounts, longestChange);
    }
    if (selection & AnalysisWhiteBlackNumbers) {
        int white = 0;
        for (int i = 0; i < k; ++i)
            white += x[i] <= 45;
        CountAt(c.WhiteCounts, white);
        CountAt(c.BlackCounts, k - white);
    }
    if (selection & AnalysisSumNumbers)
        CountAt(c.SumCounts, sum);
    if (selection & AnalysisRemaindersNumbers) {
        // A remainder is always below its divisor, so it can index the counters directly. A sum of
        // 78 raises slots 0, 2 and 8.
        ++c.RemainderBy3Counts[size_t(sum % 3)];
        ++c.RemainderBy4Counts[size_t(sum % 4)];
        ++c.RemainderBy10Counts[size_t(sum % 10)];
    }
    // A gap needs two numbers. A column of one number adds nothing to these tables, so their
    // totals can be lower than ColumnCount.
    if (k >= 2 && (selection & (AnalysisDistancesNumbers | AnalysisConsecutivesNumbers | AnalysisInterruptionsNumbers))) {
        // Two numbers from 1 to 90 differ by 89 at most, so 90 gives way to the first gap. Runs
        // start at 1 because a lone number is already a run of one. For 5, 6, 7, 20, 31 the
        // longest run is 3, with 2 gaps in a row, the smallest distance 1 and the largest 13.
        int smallest = 90, largest = 0, run = 1, longestRun = 1, gaps = 0, gapRun = 0, longestGapRun = 0;
        for (int i = 1; i < k; ++i) {
            const int d = x[i] - x[i - 1];
            smallest = std::min(smallest, d);
            largest = std::max(largest, d);
            if (d == 1) {
                longestRun = std::max(longestRun, ++run);
                gapRun = 0;
            } else {
                run = 1;
                ++gaps;
                longestGapRun = std::max(longestGapRun, ++gapRun);
            }
        }
        if (selection & AnalysisDistancesNumbers) {
            CountAt(c.SmallestGapCounts, smallest);
            CountAt(c.LargestGapCounts, largest);
            CountAt(c.GlobalDistanceCounts, x[k - 1] - x[0]);
        }
        if (selection & AnalysisConsecutivesNumbers)
            CountAt(c.LongestConsecutiveRunCounts, longestRun);
        if (selection & AnalysisInterruptionsNumbers) {
            CountAt(c.GapCounts, gaps);
            CountAt(c.LongestGapRunCounts, longestGapRun);
        }
    }
    if (selection & (AnalysisSymmetriesNumbers | AnalysisParallelsNumbers)) {
        NumberBits held;
        for (int i = 0; i < k; ++i)
            held.Set(x[i]);
        // A later number of the column is a greater one: the symmetric of x is later when x <= 45.
        int symmetric = 0, symmetricRun = 0, longestSymmetric = 0;
        int parallel = 0, parallelRun = 0, longestParallel = 0;
        // The last number is left out, as no later one can be its partner. Each pair is counted
        // once, from its lower number. In 10, 30, 55, 61, 81 the symmetric pairs are 10 with 81
        // and 30 with 61, a run of 2, and the one parallel pair is 10 with 55.
        for (int i = 0; i + 1 < k; ++i) {
            if (x[i] <= 45 && held.Has(91 - x[i])) {
                ++symmetric;
                longestSymmetric = std::max(longestSymmetric, ++symmetricRun);
            } else {
                symmetricRun = 0;
            }
            if (held.Has(x[i] + 45)) {
                ++parallel;
                longestParallel = std::max(longestParallel, ++parallelRun);
            } else {
                parallelRun = 0;
            }
        }
        if (selection & AnalysisSymmetriesNumbers) {
            CountAt(c.SymmetricPairCounts, symmetric);
            CountAt(c.LongestSymmetricRunCounts, longestSymmetric);
        }
        if (selection & AnalysisParallelsNumbers) {
            CountAt(c.ParallelPairCounts, parallel);
            CountAt(c.LongestParallelRunCounts, longestParallel);
        }
    }
    // Without percentages nothing is counted, rather than a sum of 0, which would look like a
    // measured value.
    if ((selection & AnalysisPercentageSumNumbers) && in.PercentagesPresent) {
        int p = 0;
        for (int i = 0; i < k; ++i)
            p += in.Percent[x[i] <= 90 ? x[i] : 0];
        CountAt(c.PercentageSumCounts, p);
    }
}
