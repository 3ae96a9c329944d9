// The layout measures of a sign column, worked out on the three sign masks at once: a match's
// neighbour, symmetric or parallel partner is the same mask shifted or reversed, every window of g
// matches is one bit of a mask of window starts, and the runs and disjoint windows are looked up.
#include "core/column_metrics_1x2.h"

#include <algorithm>
#include <bit>

#include "core/sign_mask_lookups.h"

namespace {

using namespace SignMaskLookups;

// The sign of each match 1..n as the metrics read it, one mask per sign with exactly one bit set
// per match: the first sign, in the order 1, X, 2, whose mask holds the match; 2 when neither the 1
// nor the X mask does.
struct SignOfMatch {
    unsigned One, X, Two;
};

SignOfMatch SignsOf(const SignMasks& c, int n)
{
    const unsigned matches = (1u << n) - 1u;
    const unsigned one = c[SignOne] & matches;
    const unsigned x = c[SignX] & ~one & matches;
    return {one, x, matches & ~(one | x)};
}

// Bit k-1 set when pair k (k = 1..6) is equal: its second match holds the sign of its first.
// partner[s] has at bit k-1 the bit of pair k's second match in the mask of sign s.
unsigned EqualPairs(const SignOfMatch& first, const unsigned (&partner)[3])
{
    return ((first.One & partner[0]) | (first.X & partner[1]) | (first.Two & partner[2])) & 0x3Fu;
}

unsigned Raw(const SignMasks& c, int s)
{
    return c[size_t(s)] & 0x1FFFu;
}

// The windows of g matches, as masks of their starts (bit s-1 = the window s..s+g-1).
unsigned WindowStarts(int n, int g)
{
    return (1u << (n - g + 1)) - 1u;
}

unsigned AlignedStarts(int n, int g)
{
    unsigned starts = 0;
    for (int s = 0; s <= n - g; s += g)
        starts |= 1u << s;
    return starts;
}

// Bit s-1: the window at s holds the mask somewhere (Any) or everywhere (All).
struct WindowCover {
    unsigned Any, All;
};

WindowCover CoverOf(unsigned m, int g)
{
    WindowCover w{m, m};
    for (int i = 1; i < g; ++i) {
        w.Any |= m >> i;
        w.All &= m >> i;
    }
    return w;
}

// The starts of the windows of the kind, among every start.
unsigned CountingWindows(const SignMasks& c, int n, int g, GroupKind kind)
{
    const WindowCover one = CoverOf(Raw(c, SignOne), g);
    const WindowCover x = CoverOf(Raw(c, SignX), g);
    const WindowCover two = CoverOf(Raw(c, SignTwo), g);
    unsigned counting = 0;
    switch (kind) {
    case GroupKind::OneSign:
        // The first sign held in the window, in the order 1, X, 2, must hold all of it.
        counting = one.All | (~one.Any & x.All) | (~one.Any & ~x.Any & two.All);
        break;
    case GroupKind::TwoSign:
        counting = (one.Any & x.Any & ~two.Any) | (one.Any & ~x.Any & two.Any) | (~one.Any & x.Any & two.Any);
        break;
    case GroupKind::ThreeSign:
        counting = one.Any & x.Any & two.Any;
        break;
    }
    return counting & WindowStarts(n, g);
}

}  // namespace

uint8_t LongestChangeRun1X2(const SignMasks& c, int n)
{
    const SignOfMatch s = SignsOf(c, n);
    // bit i-2 (i = 2..n): match i has the sign of match i-1
    const unsigned same = (s.One & (s.One >> 1)) | (s.X & (s.X >> 1)) | (s.Two & (s.Two >> 1));
    return LongestRun[~same & ((1u << (n - 1)) - 1u)];
}

uint8_t LongestSymmetryRun1X2(const SignMasks& c, int n)
{
    // Pair k's second match is n+1-k: the reversed mask, shifted so that match n lands on bit 0.
    const int shift = 13 - n;
    const unsigned partner[3] = {unsigned(Reverse13[Raw(c, 0)] >> shift), unsigned(Reverse13[Raw(c, 1)] >> shift),
                                 unsigned(Reverse13[Raw(c, 2)] >> shift)};
    return LongestRun[EqualPairs(SignsOf(c, n), partner)];
}

uint8_t LongestParallelRun1X2(const SignMasks& c, int n)
{
    // Pair k's second match is k+n-6.
    const int shift = n - 6;
    const unsigned partner[3] = {Raw(c, 0) >> shift, Raw(c, 1) >> shift, Raw(c, 2) >> shift};
    return LongestRun[EqualPairs(SignsOf(c, n), partner)];
}

namespace {

// The matches L..R (1-based) as bits.
unsigned Matches(int from, int to)
{
    return from > to ? 0u : ((1u << to) - 1u) & ~((1u << (from - 1)) - 1u);
}

int SignOfMatchAt(const SignMasks& c, int match)
{
    const unsigned bit = 1u << (match - 1);
    return (c[SignOne] & bit) ? SignOne : (c[SignX] & bit) ? SignX : SignTwo;
}

// The walk from one end of the column: the direct one starts with the sign of match 1 and searches
// from the right, the inverse one with the sign of match n and searches from the left; after that
// both follow the same rule. A search is one bit scan: the nearest match holding S on the searching
// side, or the other pointer when none lies between. For a column with a match of no sign the walk
// still ends: each turn moves a pointer or stops.
ConvergenceWalk Converge1X2(const SignMasks& c, int n, bool fromRight)
{
    int L = 1, R = n, SL = 1, SR = n;
    int S = SignOfMatchAt(c, fromRight ? 1 : n);
    ConvergenceWalk walk;
    auto stop = [&walk](int match) {
        ++walk.Arms;
        walk.Centre = uint8_t(match);
    };
    bool searchRight = fromRight;
    for (int guard = 0; guard < 4 * n; ++guard) {
        if (searchRight) {
            const unsigned between = Raw(c, S) & Matches(L + 1, R);
            R = between ? 32 - std::countl_zero(between) : L;
            if (R == L) {
                R = SR;
                ++L;
                if (L >= R)
                    break;
                SL = L;
                stop(L);
                S = SignOfMatchAt(c, L);
            } else {
                SR = R;
                stop(R);
                ++L;
                if (L >= R)
                    break;
                searchRight = false;
            }
        } else {
            const unsigned between = Raw(c, S) & Matches(L, R - 1);
            L = between ? std::countr_zero(between) + 1 : R;
            if (L == R) {
                L = SL;
                --R;
                if (R <= L)
                    break;
                SR = R;
                stop(R);
                S = SignOfMatchAt(c, R);
            } else {
                SL = L;
                stop(L);
                --R;
                if (L >= R)
                    break;
                searchRight = true;
            }
        }
    }
    return walk;
}

}  // namespace

ConvergenceWalk ConvergenceDirect1X2(const SignMasks& c, int n)
{
    return Converge1X2(c, n, true);
}

ConvergenceWalk ConvergenceInverse1X2(const SignMasks& c, int n)
{
    return Converge1X2(c, n, false);
}

uint8_t CountGroups1X2(const SignMasks& c, int n, int g, GroupKind kind, GroupStep step)
{
    const unsigned counting = CountingWindows(c, n, g, kind);
    if (step == GroupStep::Aligned)
        return uint8_t(std::popcount(counting & AlignedStarts(n, g)));
    return DisjointWindows[size_t(g - 2)][counting];
}

uint8_t MaxEqualGroups1X2(const SignMasks& c, int n, int g, GroupStep step)
{
    // A window's pattern is its bits of the 1 and of the X mask: two windows are equal when every
    // match of one reads in those two masks as the match as far into the other.
    const unsigned one = Raw(c, SignOne);
    const unsigned x = Raw(c, SignX);
    const unsigned windows = step == GroupStep::Aligned ? AlignedStarts(n, g) : WindowStarts(n, g);
    unsigned seen = 0;
    int best = 0;
    for (unsigned left = windows; left != 0;) {
        const int p = std::countr_zero(left);
        unsigned equal = windows;
        for (int i = 0; i < g; ++i) {
            const unsigned bit = 1u << (p + i);
            const unsigned sameAsMatch = ((one & bit) ? one : ~one) & ((x & bit) ? x : ~x);
            equal &= sameAsMatch >> i;
        }
        // Aligned windows never overlap: every equal one counts. Sliding ones count only while they
        // share no match, which the most disjoint windows of the class give.
        const int count = step == GroupStep::Aligned ? std::popcount(equal) : DisjointWindows[size_t(g - 2)][equal];
        best = std::max(best, count);
        seen |= equal;
        left &= ~seen;
    }
    // The first window alone is never counted.
    return uint8_t(std::popcount(windows) < 2 ? 0 : best);
}
