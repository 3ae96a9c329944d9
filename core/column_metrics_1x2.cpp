// The layout measures of a sign column, each one pass over at most 13 matches.
#include "core/column_metrics_1x2.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

bool Holds(const SignMasks& c, int match, int sign)
{
    return ((c[size_t(sign)] >> (match - 1)) & 1u) != 0;
}

int SignOf(const SignMasks& c, int match)
{
    if (Holds(c, match, SignOne))
        return SignOne;
    if (Holds(c, match, SignX))
        return SignX;
    return SignTwo;
}

// Pair k (1..6) is equal when its second match holds the sign of its first.
template <class Partner>
uint8_t LongestEqualPairRun(const SignMasks& c, Partner partner)
{
    int best = 0, current = 0;
    for (int k = 1; k <= 6; ++k) {
        if (Holds(c, partner(k), SignOf(c, k))) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 0;
        }
    }
    return uint8_t(std::max(best, current));
}

unsigned WindowMask(int start, int g)
{
    return ((1u << g) - 1u) << (start - 1);
}

bool WindowCounts(const SignMasks& c, unsigned window, int g, GroupKind kind)
{
    const bool has1 = (c[SignOne] & window) != 0;
    const bool hasX = (c[SignX] & window) != 0;
    const bool has2 = (c[SignTwo] & window) != 0;
    switch (kind) {
    case GroupKind::OneSign: {
        const int sign = has1 ? SignOne : hasX ? SignX : has2 ? SignTwo : -1;
        return sign >= 0 && std::popcount(unsigned(c[size_t(sign)]) & window) >= g;
    }
    case GroupKind::TwoSign:
        return int(has1) + int(hasX) + int(has2) == 2;
    case GroupKind::ThreeSign:
        return has1 && hasX && has2;
    }
    return false;
}

// The exact sign sequence of a window: its bits of the sign-1 and of the X mask.
unsigned WindowPattern(const SignMasks& c, int start, int g)
{
    const unsigned window = WindowMask(start, g);
    return ((c[SignOne] & window) >> (start - 1)) | (((c[SignX] & window) >> (start - 1)) << 8);
}

}  // namespace

uint8_t LongestChangeRun1X2(const SignMasks& c, int n)
{
    int previous = SignOf(c, 1);
    int best = 0, current = 0;
    for (int i = 2; i <= n; ++i) {
        const int sign = SignOf(c, i);
        if (sign != previous) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 0;
        }
        previous = sign;
    }
    return uint8_t(std::max(best, current));
}

uint8_t LongestSymmetryRun1X2(const SignMasks& c, int n)
{
    return LongestEqualPairRun(c, [n](int k) { return n + 1 - k; });
}

uint8_t LongestParallelRun1X2(const SignMasks& c, int n)
{
    return LongestEqualPairRun(c, [n](int k) { return k + n - 6; });
}

namespace {

// The walk from one end of the column: the direct one starts with the sign of match 1 and searches
// from the right, the inverse one with the sign of match n and searches from the left; after that
// both follow the same rule. The walk keeps its pointers inside L..R, so a column that is not a
// proper one (a match with no sign) still ends; for proper columns the searches stop where the
// walk says they must.
ConvergenceWalk Converge1X2(const SignMasks& c, int n, bool fromRight)
{
    int L = 1, R = n, SL = 1, SR = n;
    int S = SignOf(c, fromRight ? 1 : n);
    ConvergenceWalk walk;
    auto stop = [&walk](int match) {
        ++walk.Arms;
        walk.Centre = uint8_t(match);
    };
    bool searchRight = fromRight;
    for (int guard = 0; guard < 8 * n * n; ++guard) {
        if (searchRight) {
            while (R > L && !Holds(c, R, S))
                --R;
            if (R == L) {
                R = SR;
                ++L;
                if (L >= R)
                    break;
                SL = L;
                stop(L);
                S = SignOf(c, L);
            } else {
                SR = R;
                stop(R);
                ++L;
                if (L >= R)
                    break;
                searchRight = false;
            }
        } else {
            while (L < R && !Holds(c, L, S))
                ++L;
            if (L == R) {
                L = SL;
                --R;
                if (R <= L)
                    break;
                SR = R;
                stop(R);
                S = SignOf(c, R);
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
    const int lastStart = n - g + 1;
    int count = 0;
    for (int s = 1; s <= lastStart;) {
        const bool counts = WindowCounts(c, WindowMask(s, g), g, kind);
        count += counts;
        s += (step == GroupStep::Aligned || counts) ? g : 1;
    }
    return uint8_t(count);
}

uint8_t MaxEqualGroups1X2(const SignMasks& c, int n, int g, GroupStep step)
{
    std::array<unsigned, 12> patterns{};
    std::array<int, 12> starts{};
    int windows = 0;
    const int lastStart = n - g + 1;
    for (int s = 1; s <= lastStart && windows < 12; s += step == GroupStep::Aligned ? g : 1) {
        patterns[size_t(windows)] = WindowPattern(c, s, g);
        starts[size_t(windows)] = s;
        ++windows;
    }
    int best = 0;
    for (int j = 1; j < windows; ++j) {
        int count = 0;
        int last = j;
        for (int i = j - 1; i >= 0; --i) {
            if (patterns[size_t(i)] != patterns[size_t(j)])
                continue;
            if (step == GroupStep::Sliding && starts[size_t(last)] - starts[size_t(i)] < g)
                continue;
            ++count;
            last = i;
        }
        best = std::max(best, 1 + count);
    }
    return uint8_t(best);
}
