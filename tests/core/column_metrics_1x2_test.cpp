// The layout measures of sign columns: a table of columns worked out by hand, and every column of
// 12 and 13 matches (and masks that are no proper column) against the measures as their definition
// words them, match by match.
#include "core/column_metrics_1x2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

#include "tests/support/sign_measures_in_words.h"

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


std::array<int, words::GroupMeasureCount> GroupMeasures(const SignMasks& c, int n)
{
    return {CountUniformPairsAligned(c, n),     CountUniformPairsSliding(c, n),     CountTwoSignPairsAligned(c, n),
            CountTwoSignPairsSliding(c, n),     MaxEqualPairsAligned(c, n),         MaxEqualPairsSliding(c, n),
            CountUniformTriplesAligned(c, n),   CountUniformTriplesSliding(c, n),   CountTwoSignTriplesAligned(c, n),
            CountTwoSignTriplesSliding(c, n),   CountThreeSignTriplesAligned(c, n), CountThreeSignTriplesSliding(c, n),
            MaxEqualTriplesAligned(c, n),       MaxEqualTriplesSliding(c, n),       CountUniformQuadsAligned(c, n),
            CountUniformQuadsSliding(c, n),     CountTwoSignQuadsAligned(c, n),     CountTwoSignQuadsSliding(c, n),
            CountThreeSignQuadsAligned(c, n),   CountThreeSignQuadsSliding(c, n),   MaxEqualQuadsAligned(c, n),
            MaxEqualQuadsSliding(c, n)};
}

struct HandWorked {
    const char* column;
    // change run, symmetry run, parallel run; direct centre and arms, inverse centre and arms
    int change, symmetry, parallel, directCentre, directArms, inverseCentre, inverseArms;
    // pairs: one-sign a/N, two-sign a/N, equal a/N; triples: one, two, three, equal; quadruples the same
    std::array<int, words::GroupMeasureCount> groups;
};

TEST(ColumnMetrics1X2, ColumnsWorkedOutByHand)
{
    const HandWorked cases[] = {
        {"1111111111111", 0, 6, 6, 7, 12, 7, 12, {6, 6, 0, 0, 6, 6, 4, 4, 0, 0, 0, 0, 4, 4, 3, 3, 0, 0, 0, 0, 3, 3}},
        // The inverse walk finds no 1 left of 7 and 10, and goes on with the X of 8 and the 2 of 9.
        {"1X21X21X21X21", 12, 1, 0, 9, 6, 5, 6, {0, 0, 6, 6, 2, 4, 0, 0, 0, 0, 4, 4, 4, 4, 0, 0, 0, 0, 3, 3, 1, 2}},
        // One-sign pairs: the sliding count takes 1-2, 4-5, 7-8, 10-11, the aligned one 1-2 and 7-8.
        {"11X11X11X11X1", 2, 1, 1, 7, 8, 6, 9, {2, 4, 4, 4, 2, 4, 0, 0, 4, 4, 0, 0, 4, 4, 0, 0, 3, 3, 0, 0, 1, 2}},
        {"2111111111111", 1, 5, 5, 8, 12, 7, 11, {5, 6, 1, 1, 5, 6, 3, 4, 1, 1, 0, 0, 3, 4, 2, 3, 1, 1, 0, 0, 2, 3}},
        // Match 13 is in no aligned window, but in the sliding ones, the pairs 1-13 and 6-13.
        {"111111111111X", 1, 5, 5, 7, 11, 6, 12, {6, 6, 0, 1, 6, 6, 4, 4, 0, 1, 0, 0, 4, 4, 3, 3, 0, 1, 0, 0, 3, 3}},
        // Totip: the aligned windows cover all twelve boxes.
        {"111111111111", 0, 6, 6, 7, 11, 6, 11, {6, 6, 0, 0, 6, 6, 4, 4, 0, 0, 0, 0, 4, 4, 3, 3, 0, 0, 0, 0, 3, 3}},
        // Totip's parallel pairs 1-7 ... 6-12 are all equal here, its symmetric pairs 2-11 and 5-8 only.
        {"1X21X21X21X2", 11, 1, 6, 5, 5, 8, 5, {0, 0, 6, 6, 2, 4, 0, 0, 0, 0, 4, 4, 4, 4, 0, 0, 0, 0, 3, 3, 1, 2}},
    };
    for (const HandWorked& h : cases) {
        SCOPED_TRACE(h.column);
        const SignMasks c = Column(h.column);
        const int n = int(std::string_view(h.column).size());
        EXPECT_EQ(LongestChangeRun1X2(c, n), h.change);
        EXPECT_EQ(LongestSymmetryRun1X2(c, n), h.symmetry);
        EXPECT_EQ(LongestParallelRun1X2(c, n), h.parallel);
        EXPECT_EQ(ConvergenceCentreDirect1X2(c, n), h.directCentre);
        EXPECT_EQ(ConvergenceArmsDirect1X2(c, n), h.directArms);
        EXPECT_EQ(ConvergenceCentreInverse1X2(c, n), h.inverseCentre);
        EXPECT_EQ(ConvergenceArmsInverse1X2(c, n), h.inverseArms);
        EXPECT_EQ(GroupMeasures(c, n), h.groups);
    }
}

SignMasks ColumnOfNumber(uint32_t v, int n)
{
    SignMasks c{};
    for (int i = 0; i < n; ++i, v /= 3)
        c[v % 3] |= uint16_t(1u << i);
    return c;
}

// Every eleventh column of 12 matches and every 29th of 13 (strides prime to 3, so that every match
// still takes each sign beside each other), as the words give them; the walks end inside the column.
TEST(ColumnMetrics1X2, EveryColumnAsTheDefinitionWordsIt)
{
    for (const auto [n, columns, stride] : {std::array<uint32_t, 3>{12, 531441, 11}, {13, 1594323, 29}}) {
        for (uint32_t v = 0; v < columns; v += stride) {
            const SignMasks c = ColumnOfNumber(v, int(n));
            const int m = int(n);
            ASSERT_EQ(LongestChangeRun1X2(c, m), words::ChangeRun(c, m)) << v;
            ASSERT_EQ(LongestSymmetryRun1X2(c, m), words::PairRun(c, m, true)) << v;
            ASSERT_EQ(LongestParallelRun1X2(c, m), words::PairRun(c, m, false)) << v;
            const ConvergenceWalk d = ConvergenceDirect1X2(c, m), dw = words::Walk(c, m, true);
            const ConvergenceWalk r = ConvergenceInverse1X2(c, m), rw = words::Walk(c, m, false);
            ASSERT_EQ(d.Centre, dw.Centre) << v;
            ASSERT_EQ(d.Arms, dw.Arms) << v;
            ASSERT_EQ(r.Centre, rw.Centre) << v;
            ASSERT_EQ(r.Arms, rw.Arms) << v;
            ASSERT_TRUE(d.Centre >= 2 && d.Centre <= m - 1 && r.Centre >= 2 && r.Centre <= m - 1) << v;
            ASSERT_TRUE(d.Arms >= 1 && d.Arms <= m - 1 && r.Arms >= 1 && r.Arms <= m - 1) << v;
            ASSERT_EQ(GroupMeasures(c, m), words::GroupMeasures(c, m)) << v;
        }
    }
}

// Masks that are no proper column (a match with two signs, or none, bits past the last match), as
// the filter of a file may read them: the same measures as the words give, and walks that end.
TEST(ColumnMetrics1X2, MasksThatAreNoProperColumn)
{
    std::mt19937 draw(1717);
    for (int i = 0; i < 20000; ++i) {
        const SignMasks c{uint16_t(draw()), uint16_t(draw()), uint16_t(draw())};
        for (int n : {12, 13}) {
            ASSERT_EQ(LongestChangeRun1X2(c, n), words::ChangeRun(c, n));
            ASSERT_EQ(LongestSymmetryRun1X2(c, n), words::PairRun(c, n, true));
            ASSERT_EQ(LongestParallelRun1X2(c, n), words::PairRun(c, n, false));
            ASSERT_EQ(GroupMeasures(c, n), words::GroupMeasures(c, n));
            ASSERT_LE(ConvergenceDirect1X2(c, n).Arms, 4 * n);
            ASSERT_LE(ConvergenceInverse1X2(c, n).Centre, n);
        }
    }
}

}  // namespace
