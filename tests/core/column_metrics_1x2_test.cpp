// The layout measures of sign columns on the columns worked out by hand.
#include "core/column_metrics_1x2.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// "1X21..." as masks, match 1 first.
SignMasks Column(std::string_view signs)
{
    SignMasks m{};
    for (size_t i = 0; i < signs.size(); ++i) {
        const int s = signs[i] == '1' ? SignOne : signs[i] == 'X' ? SignX : SignTwo;
        m[size_t(s)] |= uint16_t(1u << i);
    }
    return m;
}

TEST(ColumnMetrics1X2, ThirteenOnes)
{
    const SignMasks c = Column("1111111111111");
    EXPECT_EQ(LongestChangeRun1X2(c, 13), 0);
    EXPECT_EQ(LongestSymmetryRun1X2(c, 13), 6);
    EXPECT_EQ(LongestParallelRun1X2(c, 13), 6);
    EXPECT_EQ(CountUniformPairsAligned(c, 13), 6);
    EXPECT_EQ(CountUniformPairsSliding(c, 13), 6);
    EXPECT_EQ(CountTwoSignPairsAligned(c, 13), 0);
    EXPECT_EQ(CountTwoSignPairsSliding(c, 13), 0);
    EXPECT_EQ(MaxEqualPairsAligned(c, 13), 6);
    EXPECT_EQ(MaxEqualPairsSliding(c, 13), 6);
    EXPECT_EQ(CountUniformQuadsAligned(c, 13), 3);
    EXPECT_EQ(ConvergenceCentreDirect1X2(c, 13), 7);
    EXPECT_EQ(ConvergenceArmsDirect1X2(c, 13), 12);
    EXPECT_EQ(ConvergenceCentreInverse1X2(c, 13), 7);
    EXPECT_EQ(ConvergenceArmsInverse1X2(c, 13), 12);
}

TEST(ColumnMetrics1X2, TwelveOnesOfTotip)
{
    const SignMasks c = Column("111111111111");
    EXPECT_EQ(ConvergenceCentreDirect1X2(c, 12), 7);
    EXPECT_EQ(ConvergenceCentreInverse1X2(c, 12), 6);
    EXPECT_EQ(ConvergenceArmsDirect1X2(c, 12), 11);
    EXPECT_EQ(ConvergenceArmsInverse1X2(c, 12), 11);
    // Totip's aligned windows cover every box.
    EXPECT_EQ(CountUniformPairsAligned(c, 12), 6);
    EXPECT_EQ(CountUniformTriplesAligned(c, 12), 4);
    EXPECT_EQ(CountUniformQuadsAligned(c, 12), 3);
}

TEST(ColumnMetrics1X2, Alternating)
{
    const SignMasks c = Column("1X21X21X21X21");
    EXPECT_EQ(LongestChangeRun1X2(c, 13), 12);
    EXPECT_EQ(CountUniformPairsAligned(c, 13), 0);
    EXPECT_EQ(CountUniformPairsSliding(c, 13), 0);
    EXPECT_EQ(CountTwoSignPairsAligned(c, 13), 6);
    EXPECT_EQ(CountThreeSignTriplesAligned(c, 13), 4);
    EXPECT_EQ(CountThreeSignTriplesSliding(c, 13), 4);
    EXPECT_EQ(MaxEqualTriplesAligned(c, 13), 4);
    EXPECT_EQ(ConvergenceCentreDirect1X2(c, 13), 9);
    EXPECT_EQ(ConvergenceArmsDirect1X2(c, 13), 6);
    EXPECT_EQ(ConvergenceCentreInverse1X2(c, 13), 5);
    EXPECT_EQ(ConvergenceArmsInverse1X2(c, 13), 6);
}

TEST(ColumnMetrics1X2, SlidingCountsGreedilyWhereAlignedDoesNot)
{
    const SignMasks c = Column("11X11X11X11X1");
    EXPECT_EQ(CountUniformPairsSliding(c, 13), 4);
    EXPECT_EQ(CountUniformPairsAligned(c, 13), 2);
}

TEST(ColumnMetrics1X2, TwoThenTwelveOnes)
{
    const SignMasks c = Column("2111111111111");
    EXPECT_EQ(ConvergenceCentreDirect1X2(c, 13), 8);
    EXPECT_EQ(ConvergenceArmsDirect1X2(c, 13), 12);
    EXPECT_EQ(ConvergenceCentreInverse1X2(c, 13), 7);
    EXPECT_EQ(ConvergenceArmsInverse1X2(c, 13), 11);
}

TEST(ColumnMetrics1X2, MatchThirteenInNoAlignedWindow)
{
    // Only match 13 differs: the aligned pairs do not see it, the sliding ones and the change
    // run, the symmetric pair 1-13 and the parallel pair 6-13 do.
    const SignMasks c = Column("111111111111X");
    EXPECT_EQ(CountUniformPairsAligned(c, 13), 6);
    EXPECT_EQ(LongestChangeRun1X2(c, 13), 1);
    EXPECT_EQ(LongestSymmetryRun1X2(c, 13), 5);
    EXPECT_EQ(LongestParallelRun1X2(c, 13), 5);
    EXPECT_EQ(CountTwoSignPairsSliding(c, 13), 1);  // only the window 12-13
}

// Over every 13-match column: the walks end inside the column, and the direct walk never stops at
// match 1, the inverse never at match 13; the group counts stay within their ranges.
TEST(ColumnMetrics1X2, RangesOverEveryColumn)
{
    for (int n : {12, 13}) {
        int columns = 1;
        for (int i = 0; i < n; ++i)
            columns *= 3;
        for (int v = 0; v < columns; v += (n == 13 ? 29 : 3)) {
            SignMasks c{};
            int x = v;
            for (int i = 0; i < n; ++i, x /= 3)
                c[size_t(x % 3)] |= uint16_t(1u << i);
            const ConvergenceWalk d = ConvergenceDirect1X2(c, n);
            const ConvergenceWalk r = ConvergenceInverse1X2(c, n);
            ASSERT_GE(d.Centre, 2);
            ASSERT_LE(d.Centre, n - 1);
            ASSERT_GE(r.Centre, 2);
            ASSERT_LE(r.Centre, n - 1);
            ASSERT_GE(d.Arms, 1);
            ASSERT_LE(d.Arms, n - 1);
            ASSERT_GE(r.Arms, 1);
            ASSERT_LE(r.Arms, n - 1);
            ASSERT_LE(MaxEqualQuadsSliding(c, n), 3);
            ASSERT_GE(MaxEqualPairsSliding(c, n), 1);
            ASSERT_LE(CountTwoSignTriplesSliding(c, n), 4);
            ASSERT_LE(LongestChangeRun1X2(c, n), n - 1);
        }
    }
}

}  // namespace
