// The sign-mask tables against the cases worked out by hand and against a second, plain reading
// of every mask as a row of positions.
#include "core/sign_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/count_tables.h"

namespace {

// Only the fixed tables are filled here; a test that reads a Pattern table must first call
// FillPatternTables13 or FillPatternTables12.
std::unique_ptr<SignPatternTables> Tables()
{
    auto t = std::make_unique<SignPatternTables>();
    FillFixedSignTables(*t);
    return t;
}

// The run lengths of the mask's set positions among the first n, left to right.
std::vector<int> Runs(unsigned m, int n)
{
    std::vector<int> runs;
    int c = 0;
    // Bits at n and above are not looked at, so a mask may be wider than the row being read.
    for (int j = 0; j < n; ++j) {
        if ((m >> j) & 1) {
            ++c;
        } else if (c > 0) {
            runs.push_back(c);
            c = 0;
        }
    }
    // A run that reaches position n meets no clear bit to close it. Without this step 0x1000 over
    // 13 positions would give no run instead of one.
    if (c > 0)
        runs.push_back(c);
    return runs;
}

bool Set(unsigned m, int position)  // position counted from 1
{
    // Position 1 is bit 0, so the position must be at least 1 to keep the shift count from going
    // negative.
    return (m >> (position - 1)) & 1;
}

}  // namespace

TEST(SignTables, CasesWorkedByHand)
{
    auto t = Tables();
    EXPECT_EQ(t->LongestRunTable[0], 0);
    EXPECT_EQ(t->LongestRunTable[1], 1);
    EXPECT_EQ(t->LongestRunTable[0x1FFF], 13);
    // From bit 0 up, 0x1B6D holds one single set bit and then four pairs, each parted by one clear
    // bit, so the longest run is 2.
    EXPECT_EQ(t->LongestRunTable[0x1B6D], 2);
    // 0x1555 sets every other bit from 0 to 12: seven runs of length 1.
    EXPECT_EQ(t->RunsOfLengthTable(1)[0x1555], 7);
    EXPECT_EQ(t->OddLengthRunsTable[0x1FFF], 1);
    EXPECT_EQ(t->EvenLengthRunsTable[0x0FFF], 1);
    // The tables count steps from set to clear inside the part. 0x80 is set only on position 8,
    // with nothing after it to step to, while 0x01 steps down after position 1.
    EXPECT_EQ(t->Transitions8Table[0x80], 0);
    EXPECT_EQ(t->Transitions8Table[0x01], 1);
    EXPECT_EQ(t->Transitions5Table[0x1F], 0);
    EXPECT_EQ(t->BitCountTable()[0x1FFF], 13);

    FillPatternTables13(*t);
    EXPECT_EQ(t->PatternTablesMatchCount, 13);
    EXPECT_EQ(t->PatternRunEnds[0x1000], 0);
    EXPECT_EQ(t->PatternRunEnds[0x0001], 1);
    // With 13 positions k is symmetric to 14 - k and parallel to k + 7: 0x1001 is the pair 1 and
    // 13, 0x0081 the pair 1 and 8. 0x1081 holds both partners of position 1, which makes a triple.
    EXPECT_EQ(t->PatternSymmetricPairs[0x1001], 1);
    EXPECT_EQ(t->PatternParallelPairs[0x0081], 1);
    EXPECT_EQ(t->PatternTriples[0x1081], 1);
    EXPECT_EQ(t->PatternSymmetricPairs[0x0040], 0);  // position 7 pairs with nothing
    EXPECT_EQ(t->PatternParallelPairs[0x0040], 0);

    // This refills the same Pattern tables, so the values for 13 must be checked before it. The
    // partners are now 13 - k and k + 6: positions 1 and 12 in 0x0801, 1 and 7 in 0x0041.
    FillPatternTables12(*t);
    EXPECT_EQ(t->PatternTablesMatchCount, 12);
    EXPECT_EQ(t->PatternSymmetricPairs[0x0801], 1);
    EXPECT_EQ(t->PatternParallelPairs[0x0041], 1);
    EXPECT_EQ(t->PatternRunEnds[0x0800], 0);
}

TEST(SignTables, FixedTablesAgreeWithThePositionsOfEveryMask)
{
    auto t = Tables();
    for (unsigned m = 0; m < SignMaskEntries; ++m) {
        const std::vector<int> runs = Runs(m, 13);
        int longest = 0, even = 0, odd = 0, bits = 0;
        // Fourteen slots let a run of 13 be its own index; slot 0 stays unused, as Runs returns no
        // empty run.
        int ofLength[14] = {};
        for (int r : runs) {
            longest = std::max(longest, r);
            (r % 2 == 0 ? even : odd)++;
            ++ofLength[r];
            bits += r;
        }
        ASSERT_EQ(t->SetBitCount13[m], bits) << m;
        ASSERT_EQ(t->LongestRunTable[m], longest) << m;
        ASSERT_EQ(t->EvenLengthRunsTable[m], even) << m;
        ASSERT_EQ(t->OddLengthRunsTable[m], odd) << m;
        for (int k = 1; k <= 7; ++k)
            ASSERT_EQ(t->RunsOfLengthTable(k)[m], ofLength[k]) << m << " " << k;
    }
    for (unsigned m = 0; m < 256; ++m) {
        // Set-to-clear steps inside a part are its runs that do not reach the part's last position.
        auto inside = [](unsigned mask, int n) {
            const std::vector<int> runs = Runs(mask, n);
            // For 0x81 over 8 positions there are two runs, and the second ends on position 8, so
            // one step is left.
            return int(runs.size()) - (Set(mask, n) ? 1 : 0);
        };
        ASSERT_EQ(t->Transitions8Table[m], inside(m, 8)) << m;
        const int expected5 = m < 32 ? inside(m, 5) : 0;  // entries past the masks stay 0
        const int expected4 = m < 16 ? inside(m, 4) : 0;
        ASSERT_EQ(t->Transitions5Table[m], expected5) << m;
        ASSERT_EQ(t->Transitions4Table[m], expected4) << m;
    }
}

TEST(SignTables, PatternTablesAgreeWithThePairsOfEveryMask)
{
    auto t = Tables();
    for (int n : {13, 12}) {
        if (n == 13)
            FillPatternTables13(*t);
        else
            FillPatternTables12(*t);
        const int half = n == 13 ? 7 : 6;  // the parallel partner of position k is k + half
        // For 12 positions the loop ends at 0x0FFF, since the entries above it still hold what the
        // fill for 13 wrote.
        for (unsigned m = 0; m < (1u << n); ++m) {
            int symmetric = 0, parallel = 0, triples = 0;
            // Six values of k meet each pair once. With 13 positions the symmetric pairs run from
            // 1 and 13 to 6 and 8, the parallel ones from 1 and 8 to 6 and 13.
            for (int k = 1; k <= 6; ++k) {
                const bool s = Set(m, k) && Set(m, n + 1 - k);
                const bool p = Set(m, k) && Set(m, k + half);
                symmetric += s;
                parallel += p;
                // A triple needs both partners of the same k; a symmetric pair at one k and a
                // parallel pair at another do not make one.
                triples += s && p;
            }
            const std::vector<int> runs = Runs(m, n);
            const int runEnds = int(runs.size()) - (Set(m, n) ? 1 : 0);
            ASSERT_EQ(t->PatternSymmetricPairs[m], symmetric) << n << " " << m;
            ASSERT_EQ(t->PatternParallelPairs[m], parallel) << n << " " << m;
            ASSERT_EQ(t->PatternTriples[m], triples) << n << " " << m;
            ASSERT_EQ(t->PatternRunEnds[m], runEnds) << n << " " << m;
        }
    }
}

TEST(SignTables, TwelvePositionsLeaveTheUpperEntriesAsTheyWere)
{
    auto t = Tables();
    FillPatternTables13(*t);
    // 0x1FFE has bit 12 set, so it lies above the 4096 masks of twelve positions. Its value is
    // kept before the second fill to compare with afterwards.
    const uint8_t upper = t->PatternRunEnds[0x1FFE];
    FillPatternTables12(*t);
    EXPECT_EQ(t->PatternRunEnds[0x1FFE], upper);
    EXPECT_EQ(t->PatternRunEnds[0x0FFE], 0);  // positions 2..12 of 12: the run ends on the last
}

TEST(CountTables, SystemColumnsAndBinomials)
{
    // The first index is the power of 2 and the second the power of 3: 3^13 = 1594323, 2^13 =
    // 8192, and [2][3] is 4 x 27 = 108.
    EXPECT_EQ(SystemColumnsTable[0][13], 1594323);
    EXPECT_EQ(SystemColumnsTable[13][0], 8192);
    EXPECT_EQ(SystemColumnsTable[2][3], 108);
    EXPECT_EQ(SystemColumnsTable[0][0], 1);
    EXPECT_EQ(SignColumnCounts[5][8], 32 * 6561);
    // Entry i is C(i + 8, 8), the number of eight-box columns in i + 8 boxes: 1 for 8 boxes, 9 for
    // 9, up to 10518300 for 32.
    const int32_t totogol[25] = {1, 9, 45, 165, 495, 1287, 3003, 6435, 12870, 24310, 43758, 75582, 125970,
                                 203490, 319770, 490314, 735471, 1081575, 1562275, 2220075, 3108105,
                                 4292145, 5852925, 7888725, 10518300};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(TotogolColumnCounts[size_t(i)], totogol[i]) << i + 8;
    // 210 equals C(10, 6) and 21 equals C(7, 2), so neither table is indexed by the plain number
    // count: C(5, 2) would be 10.
    EXPECT_EQ(EnalottoFullSystemColumns[4], 210);
    EXPECT_EQ(PairsInNumbers[5], 21);
}
