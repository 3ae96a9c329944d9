// The collector of Totogol: the measures of eight boxes out of 32, from their gaps and from the two
// box masks of the column.
#include <algorithm>

#include "check/analysis_collectors.h"
#include "check/analysis_counting.h"

namespace {

// The longest run of neighbouring set bits.
int LongestBitRun(unsigned m)
{
    // Each pass of m &= m << 1 takes one bit off every run, so the number of passes until the mask
    // is empty is the longest run. 0b110111 becomes 0b100110, then 0b100, then 0: three passes,
    // run of 3. An empty mask gives 0.
    int run = 0;
    for (; m != 0; m &= m << 1)
        ++run;
    return run;
}

// Built at compile time: bit i of the index goes to bit 7 - i, so 0x01 gives 0x80.
constexpr std::array<uint8_t, 256> ReversedByte = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (int i = 0; i < 8; ++i)
            if (v & (1u << i))
                t[v] = uint8_t(t[v] | (1u << (7 - i)));
    return t;
}();

// The 16 bits in reverse order.
unsigned Reverse16(unsigned m)
{
    // The reversed low byte becomes the high byte and the other way round, so bit i ends at bit 15
    // - i.
    return unsigned(ReversedByte[m & 0xFF]) << 8 | ReversedByte[(m >> 8) & 0xFF];
}

}  // namespace

// Builds the two box masks, the sum and the seven gaps once, and the chosen measures then share
// them. The boxes must be ascending and different, or the gaps would not be 1 or more and the run
// counts below would be wrong.
void CollectAnalysisTotogol(TAnalysisTotogolCounts& c, const TAnalysisInputsTotogol& in,
                            const std::array<uint8_t, 8>& x)
{
    const uint16_t selection = in.Selection;
    unsigned low = 0, high = 0;
    int sum = 0;
    for (int k = 0; k < 8; ++k) {
        const int box = x[size_t(k)];
        CountAt(c.BoxCounts, box);
        CountAt(c.PositionCounts[size_t(k + 1)], box);
        // Boxes 1..16 are bits 0..15 of low, boxes 17..32 are bits 0..15 of high: box 20 sets bit
        // 3 of high. The & 15 keeps the shift within the mask.
        if (box <= 16)
            low |= 1u << ((box - 1) & 15);
        else
            high |= 1u << ((box - 17) & 15);
        sum += box;
    }
    ++c.ColumnCount;
    int gaps[7];
    for (int k = 0; k < 7; ++k)
        gaps[k] = x[size_t(k + 1)] - x[size_t(k)];

    // The interruptions, always: gaps greater than 1 and their longest run.
    {
        // Boxes 1 2 5 9 10 11 20 30 have the gaps 1 3 4 1 1 9 10: count 4, longest 2.
        int count = 0, run = 0, longest = 0;
        for (int g : gaps) {
            if (g > 1) {
                ++count;
                longest = std::max(longest, ++run);
            } else {
                run = 0;
            }
        }
        CountAt(c.GapCounts, count);
        CountAt(c.LongestGapRunCounts, longest);
    }
    if (selection & AnalysisPointsTotogol)
        CountAt(c.PointsCounts, BitCount16(in.WinningLow & low) + BitCount16(in.WinningHigh & high));
    if (selection & AnalysisEvenOddTotogol) {
        // Box b is even when bit b-1 is odd: bits 1, 3, 5 ... of each mask.
        CountAt(c.EvenCounts, BitCount16(low & 0xAAAAu) + BitCount16(high & 0xAAAAu));
        // The position tables are indexed 1..8, and each position adds to just one of the two.
        for (int k = 0; k < 8; ++k)
            ++((x[size_t(k)] & 1) ? c.OddAtPositionCounts : c.EvenAtPositionCounts)[size_t(k + 1)];
        int changes = 0, run = 0, longest = 0;
        for (int k = 0; k < 7; ++k) {
            // The lowest bit of the XOR is 1 when one neighbour is odd and the other even.
            if ((x[size_t(k)] ^ x[size_t(k + 1)]) & 1) {
                ++changes;
                longest = std::max(longest, ++run);
            } else {
                run = 0;
            }
        }
        CountAt(c.ParityChangeCounts, changes);
        CountAt(c.LongestParityChangeRunCounts, longest);
    }
    if (selection & AnalysisSumTotogol)
        CountAt(c.SumCounts, sum);
    if (selection & AnalysisRemaindersTotogol) {
        const uint32_t remainders = SumRemaindersTotogol(uint16_t(sum));
        // The remainders are below 3, 4 and 9, so they index directly, without the clamping of
        // CountAt.
        ++c.RemainderBy3Counts[remainders & 0xFF];
        ++c.RemainderBy4Counts[(remainders >> 8) & 0xFF];
        ++c.RemainderBy9Counts[remainders >> 16];
    }
    if (selection & AnalysisDistancesTotogol) {
        int smallest = gaps[0], largest = gaps[0];
        // Gaps above 8 are left out of exact, though they still count for the smallest and
        // largest.
        std::array<int, 9> exact{};
        for (int g : gaps) {
            smallest = std::min(smallest, g);
            largest = std::max(largest, g);
            if (g <= 8)
                ++exact[size_t(g)];
        }
        CountAt(c.SmallestGapCounts, smallest);
        CountAt(c.LargestGapCounts, largest);
        CountAt(c.GlobalDistanceCounts, x[7] - x[0]);
        // A distance that does not occur is counted too, in cell 0 of its table, so each table
        // receives one entry per column.
        for (int d = 1; d <= 8; ++d)
            CountAt(c.ExactGapCounts[size_t(d)], exact[size_t(d)]);
    }
    if (selection & AnalysisConsecutivesTotogol) {
        // The runs of consecutive boxes: each ends at a gap greater than 1 or at the last box.
        std::array<int, 9> byLength{};
        // Boxes 1 2 3 7 8 15 20 32 make runs of 3, 2, 1, 1 and 1: byLength[1] is 3, byLength[2]
        // and byLength[3] are 1, longest is 3.
        int run = 1, longest = 1;
        for (int g : gaps) {
            if (g == 1) {
                longest = std::max(longest, ++run);
            } else {
                ++byLength[size_t(run)];
                run = 1;
            }
        }
        // No gap follows the last run, so it is closed here. With eight consecutive boxes this is
        // the only run, and its length 8 needs the ninth cell.
        ++byLength[size_t(run)];
        CountAt(c.LongestConsecutiveRunCounts, longest);
        for (int L = 1; L <= 8; ++L)
            CountAt(c.ExactRunCounts[size_t(L)], byLength[size_t(L)]);
    }
    if (selection & AnalysisSymmetriesParallelsTotogol) {
        // Reversing high puts box 32 on the bit of box 1, so a common bit is a pair b and 33 - b,
        // such as 16 and 17. Without the reversal a common bit is a pair b and b + 16, such as 1
        // and 17.
        const unsigned symmetric = low & Reverse16(high);
        const unsigned parallel = low & high;
        const int s = BitCount16(symmetric), p = BitCount16(parallel);
        CountAt(c.SymmetricPairCounts, s);
        CountAt(c.LongestSymmetricRunCounts, LongestBitRun(symmetric));
        CountAt(c.ParallelPairCounts, p);
        CountAt(c.LongestParallelRunCounts, LongestBitRun(parallel));
        CountAt(c.SymmetricParallelCounts, s + p);
    }
    if (selection & AnalysisPercentageSumsTotogol) {
        // Without a percentage table nothing is counted, rather than a sum of 0 that would look
        // like a real result.
        if (in.TechnicalPercentagesPresent) {
            int p = 0;
            for (uint8_t b : x)
                p += in.TechnicalPercent[b <= 32 ? b : 0];
            CountAt(c.PercentageSumCounts, p);
        }
        if (in.PlayedPercentagesPresent) {
            int p = 0;
            for (uint8_t b : x)
                p += in.PlayedPercent[b <= 32 ? b : 0];
            CountAt(c.PlayedPercentageSumCounts, p);
        }
    }
}

uint32_t SumRemaindersTotogol(uint16_t sum)
{
    // A sum of 101 leaves 2, 1 and 2, packed as 0x020102.
    return uint32_t(sum % 3) | uint32_t(sum % 4) << 8 | uint32_t(sum % 9) << 16;
}
