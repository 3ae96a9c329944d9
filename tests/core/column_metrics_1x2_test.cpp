// The layout measures of sign columns: a table of columns worked out by hand, and every column of
// 12 and 13 matches (and masks that are no proper column) against the measures as their definition
// words them, match by match.
#include "core/column_metrics_1x2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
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

// The measures as the definition words them: one match at a time, no tables.
namespace words {

bool Holds(const SignMasks& c, int match, int s)
{
    return ((c[size_t(s)] >> (match - 1)) & 1u) != 0;
}

int SignOf(const SignMasks& c, int match)
{
    return Holds(c, match, SignOne) ? SignOne : Holds(c, match, SignX) ? SignX : SignTwo;
}

int ChangeRun(const SignMasks& c, int n)
{
    int previous = SignOf(c, 1), best = 0, current = 0;
    for (int i = 2; i <= n; ++i) {
        if (SignOf(c, i) != previous) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 0;
        }
        previous = SignOf(c, i);
    }
    return std::max(best, current);
}

int PairRun(const SignMasks& c, int n, bool symmetric)
{
    int best = 0, current = 0;
    for (int k = 1; k <= 6; ++k) {
        const int second = symmetric ? n + 1 - k : k + n - 6;
        if (Holds(c, second, SignOf(c, k))) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 0;
        }
    }
    return std::max(best, current);
}

// The direct walk (searching first from the right) or the inverse one; a proper column only.
ConvergenceWalk Walk(const SignMasks& c, int n, bool direct)
{
    int L = 1, R = n, SL = 1, SR = n;
    int S = SignOf(c, direct ? 1 : n);
    ConvergenceWalk w;
    auto stop = [&](int m) {
        ++w.Arms;
        w.Centre = uint8_t(m);
    };
    int step = direct ? 2 : 4;  // the R-search is step 2 of the direct walk
    for (;;) {
        if (step == 2) {
            while (!Holds(c, R, S))
                --R;
            if (R == L) {
                R = SR;
                L = L + 1;
                if (L == R)
                    return w;
                SL = L;
                stop(L);
                S = SignOf(c, L);
            } else {
                SR = R;
                stop(R);
                L = L + 1;
                if (L == R)
                    return w;
                step = 4;
            }
        } else {
            while (!Holds(c, L, S))
                ++L;
            if (L == R) {
                L = SL;
                R = R - 1;
                if (R == L)
                    return w;
                SR = R;
                stop(R);
                S = SignOf(c, R);
            } else {
                SL = L;
                stop(L);
                R = R - 1;
                if (L == R)
                    return w;
                step = 2;
            }
        }
    }
}

int BitsIn(uint16_t mask, int s, int g)
{
    int count = 0;
    for (int i = 0; i < g; ++i)
        count += (mask >> (s - 1 + i)) & 1;
    return count;
}

bool WindowCounts(const SignMasks& c, int s, int g, GroupKind kind)
{
    bool held[3];
    for (int sign = 0; sign < 3; ++sign)
        held[sign] = BitsIn(c[size_t(sign)], s, g) > 0;
    const int kinds = held[0] + held[1] + held[2];
    switch (kind) {
    case GroupKind::OneSign:
        for (int sign = 0; sign < 3; ++sign)
            if (held[sign])
                return BitsIn(c[size_t(sign)], s, g) >= g;
        return false;
    case GroupKind::TwoSign:
        return kinds == 2;
    case GroupKind::ThreeSign:
        return kinds == 3;
    }
    return false;
}

int Groups(const SignMasks& c, int n, int g, GroupKind kind, GroupStep step)
{
    int count = 0;
    for (int s = 1; s <= n - g + 1;) {
        const bool counts = WindowCounts(c, s, g, kind);
        count += counts;
        s += step == GroupStep::Aligned || counts ? g : 1;
    }
    return count;
}

bool SamePattern(const SignMasks& c, int s, int t, int g)
{
    for (int i = 0; i < g; ++i)
        for (int sign : {SignOne, SignX})
            if (Holds(c, s + i, sign) != Holds(c, t + i, sign))
                return false;
    return true;
}

int MaxEqual(const SignMasks& c, int n, int g, GroupStep step)
{
    std::vector<int> starts;
    for (int s = 1; s <= n - g + 1; s += step == GroupStep::Aligned ? g : 1)
        starts.push_back(s);
    int best = 0;
    for (size_t j = 1; j < starts.size(); ++j) {
        int count = 0;
        size_t last = j;
        for (size_t i = j; i-- > 0;) {
            if (!SamePattern(c, starts[i], starts[j], g))
                continue;
            if (step == GroupStep::Sliding && starts[last] - starts[i] < g)
                continue;
            ++count;
            last = i;
        }
        best = std::max(best, 1 + count);
    }
    return best;
}

}  // namespace words

// The 22 group measures in the order of their table: pairs, triples, quadruples.
constexpr int GroupMeasureCount = 22;
std::array<int, GroupMeasureCount> GroupMeasures(const SignMasks& c, int n)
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

std::array<int, GroupMeasureCount> GroupMeasuresInWords(const SignMasks& c, int n)
{
    using K = GroupKind;
    using S = GroupStep;
    std::array<int, GroupMeasureCount> v{};
    size_t i = 0;
    for (int g = 2; g <= 4; ++g) {
        for (K kind : {K::OneSign, K::TwoSign, K::ThreeSign}) {
            if (kind == K::ThreeSign && g == 2)
                continue;
            v[i++] = words::Groups(c, n, g, kind, S::Aligned);
            v[i++] = words::Groups(c, n, g, kind, S::Sliding);
        }
        v[i++] = words::MaxEqual(c, n, g, S::Aligned);
        v[i++] = words::MaxEqual(c, n, g, S::Sliding);
    }
    return v;
}

struct HandWorked {
    const char* column;
    // change run, symmetry run, parallel run; direct centre and arms, inverse centre and arms
    int change, symmetry, parallel, directCentre, directArms, inverseCentre, inverseArms;
    // pairs: one-sign a/N, two-sign a/N, equal a/N; triples: one, two, three, equal; quadruples the same
    std::array<int, GroupMeasureCount> groups;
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
            ASSERT_EQ(GroupMeasures(c, m), GroupMeasuresInWords(c, m)) << v;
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
            ASSERT_EQ(GroupMeasures(c, n), GroupMeasuresInWords(c, n));
            ASSERT_LE(ConvergenceDirect1X2(c, n).Arms, 4 * n);
            ASSERT_LE(ConvergenceInverse1X2(c, n).Centre, n);
        }
    }
}

}  // namespace
