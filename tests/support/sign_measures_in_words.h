// The layout measures of sign columns as their definition words them, one match at a time and no
// tables: what the tests hold the program's measures and tests against.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "core/column_metrics_1x2.h"

// The measures as the definition words them: one match at a time, no tables.
namespace words {

// Works out layout measures of a sign column straight from its three masks, where bit m-1 stands
// for match m. The small readers of one match or one window feed the run, pair, group and
// convergence measures, and RowValues gathers these into the rows of one condition. Nothing is
// kept between calls, so the order of calls is free. The code counts on a proper column, one sign
// per match: with a match left empty a search could run past the ends, and with two signs on one
// match the first found would win.
constexpr int GroupMeasureCount = 22;

inline bool Holds(const SignMasks& c, int match, int s)
{
    return ((c[size_t(s)] >> (match - 1)) & 1u) != 0;
}

// A match holding neither 1 nor X is taken as 2 without a look at the third mask, so an empty
// match would also read as 2.
inline int SignOf(const SignMasks& c, int match)
{
    return Holds(c, match, SignOne) ? SignOne : Holds(c, match, SignX) ? SignX : SignTwo;
}

// Counts consecutive changes of sign between neighbours, not matches: 1X211 gives 3 (1-X, X-2,
// 2-1), then the equal pair ends the run.
inline int ChangeRun(const SignMasks& c, int n)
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
    // A run still open at the last match has not reached best yet, so it is compared here.
    return std::max(best, current);
}

// Longest run of equal pairs among k = 1..6. With n = 13, match 1 pairs with 13 when symmetric and
// with 8 when parallel; match 7 is then in no pair. With n = 12 the parallel partner of 1 is 7.
inline int PairRun(const SignMasks& c, int n, bool symmetric)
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
inline ConvergenceWalk Walk(const SignMasks& c, int n, bool direct)
{
    // L and R are the two ends still closing in, SL and SR the last stop on each side, S the sign
    // searched for. Example: 1111 with n = 4, walked directly, stops at 4, 2 and 3, and 3 is the
    // centre.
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
            // L holds S whenever this search starts, so R halts at L at the latest and needs no
            // other bound.
            while (!Holds(c, R, S))
                --R;
            // Reaching L means no other match in between holds S. R goes back to its last stop, L
            // moves on by one and gives the new sign, and the search from the right is repeated.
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
            // The mirror case: R holds S here, so L halts at R at the latest.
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

// s is the window's first match, counted from 1, and g its length.
inline int BitsIn(uint16_t mask, int s, int g)
{
    int count = 0;
    for (int i = 0; i < g; ++i)
        count += (mask >> (s - 1 + i)) & 1;
    return count;
}

inline bool WindowCounts(const SignMasks& c, int s, int g, GroupKind kind)
{
    bool held[3];
    for (int sign = 0; sign < 3; ++sign)
        held[sign] = BitsIn(c[size_t(sign)], s, g) > 0;
    const int kinds = held[0] + held[1] + held[2];
    switch (kind) {
    case GroupKind::OneSign:
        // The first sign found decides: if a second sign shares the window, the first has fewer
        // than g bits and the result is false.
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

inline int Groups(const SignMasks& c, int n, int g, GroupKind kind, GroupStep step)
{
    int count = 0;
    for (int s = 1; s <= n - g + 1;) {
        const bool counts = WindowCounts(c, s, g, kind);
        count += counts;
        // A counted window is jumped over whole, so sliding groups do not overlap. For pairs of
        // one sign in X1122X, the aligned windows X1, 12, 2X give 0, while sliding finds 11 at
        // match 2 and 22 at match 4, giving 2.
        s += step == GroupStep::Aligned || counts ? g : 1;
    }
    return count;
}

inline bool SamePattern(const SignMasks& c, int s, int t, int g)
{
    // Comparing 1 and X is enough: in a proper column, where both agree the 2s agree too.
    for (int i = 0; i < g; ++i)
        for (int sign : {SignOne, SignX})
            if (Holds(c, s + i, sign) != Holds(c, t + i, sign))
                return false;
    return true;
}

// The largest number of equal windows. Each window in turn is taken as the last of its set and
// earlier equal ones are gathered backwards. Without any repeat the result is 1, not 0, as the
// window itself counts.
inline int MaxEqual(const SignMasks& c, int n, int g, GroupStep step)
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
            // Skips a window overlapping the one last counted. In 11111 with g = 2, start 4
            // accepts start 2 but not 3 or 1, so the result is 2.
            if (step == GroupStep::Sliding && starts[last] - starts[i] < g)
                continue;
            ++count;
            last = i;
        }
        best = std::max(best, 1 + count);
    }
    return best;
}

// The 22 group measures in the order of their table: pairs, triples, quadruples.
inline std::array<int, GroupMeasureCount> GroupMeasures(const SignMasks& c, int n)
{
    using K = GroupKind;
    using S = GroupStep;
    std::array<int, GroupMeasureCount> v{};
    size_t i = 0;
    for (int g = 2; g <= 4; ++g) {
        for (K kind : {K::OneSign, K::TwoSign, K::ThreeSign}) {
            // Two matches cannot hold three signs, so pairs give 6 values, and triples and
            // quadruples 8 each: 6 + 8 + 8 = 22.
            if (kind == K::ThreeSign && g == 2)
                continue;
            v[i++] = Groups(c, n, g, kind, S::Aligned);
            v[i++] = Groups(c, n, g, kind, S::Sliding);
        }
        v[i++] = MaxEqual(c, n, g, S::Aligned);
        v[i++] = MaxEqual(c, n, g, S::Sliding);
    }
    return v;
}


// The runs of one sign: each maximal stretch of matches holding it, as its length.
inline std::vector<int> RunsOf(const SignMasks& c, int n, int s)
{
    std::vector<int> runs;
    int length = 0;
    // The extra step at n + 1 closes a run that reaches the last match; the test i <= n keeps
    // SignOf from reading beyond the column.
    for (int i = 1; i <= n + 1; ++i) {
        if (i <= n && SignOf(c, i) == s) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    return runs;
}

inline int LongestOf(const std::vector<int>& runs)
{
    // A sign absent from the column has no runs, and max_element would then return end(), which
    // must not be dereferenced.
    return runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
}

// The longest stretch of k = 1..count for which the predicate holds.
template <class Holds>
int LongestStretch(int count, Holds holds)
{
    int best = 0, current = 0;
    for (int k = 1; k <= count; ++k) {
        current = holds(k) ? current + 1 : 0;
        best = std::max(best, current);
    }
    return best;
}

// The value of every row of the sign games' condition numbered 4..15, in row order, for a proper
// column (previous: the previous contest's winning column, for the repetitions).
inline std::vector<int> RowValues(int condition, const SignMasks& c, int n, const SignMasks& previous)
{
    // Only condition 10 reads previous.
    std::vector<int> v;
    auto pairs = [&](bool symmetric) {
        auto second = [&](int k) { return symmetric ? n + 1 - k : k + n - 6; };
        auto equal = [&](int k) { return SignOf(c, k) == SignOf(c, second(k)); };
        int all = 0;
        for (int k = 1; k <= 6; ++k)
            all += equal(k);
        // Assigning replaces whatever v held, and the three counts by sign that follow add up to
        // the first value.
        v = {all, LongestStretch(6, equal)};
        for (int s = 0; s < 3; ++s) {
            int count = 0;
            for (int k = 1; k <= 6; ++k)
                count += equal(k) && SignOf(c, k) == s;
            v.push_back(count);
        }
    };
    switch (condition) {
    case 4: {  // consecutiveness
        int total = 0;
        for (int s = 0; s < 3; ++s) {
            v.push_back(LongestOf(RunsOf(c, n, s)));
            total += v.back();
        }
        v.push_back(total);
        break;
    }
    case 5: {  // interruptions
        auto change = [&](int j) { return SignOf(c, j) != SignOf(c, j + 1); };
        int all = 0;
        for (int j = 1; j < n; ++j)
            all += change(j);
        v = {all, LongestStretch(n - 1, change)};
        // Counts the changes by the sign they leave. For 1122X the rows are 2, 1, then 1, 0, 1 for
        // the signs 1, X, 2.
        for (int s = 0; s < 3; ++s) {
            int ends = 0;
            for (int j = 1; j < n; ++j)
                ends += SignOf(c, j) == s && SignOf(c, j + 1) != s;
            v.push_back(ends);
        }
        break;
    }
    case 6:
        pairs(true);
        break;
    case 7:
        pairs(false);
        break;
    case 8: {  // symmetries plus parallels
        pairs(true);
        // Must be saved before the second call, which overwrites v.
        const int symmetric = v[0];
        pairs(false);
        int triples = 0;
        // The two partners of k are different matches for every k, so a triple is three matches.
        // With n = 13, k = 1 needs 1, 13 and 8 to be equal.
        for (int k = 1; k <= 6; ++k)
            triples += SignOf(c, k) == SignOf(c, n + 1 - k) && SignOf(c, k) == SignOf(c, k + n - 6);
        v = {symmetric + v[0], triples};
        break;
    }
    case 9: {  // circular convergence
        const ConvergenceWalk d = Walk(c, n, true), r = Walk(c, n, false);
        v = {d.Centre, r.Centre, d.Arms, r.Arms};
        break;
    }
    case 10: {  // repetitions
        auto repeated = [&](int i) { return SignOf(c, i) == SignOf(previous, i); };
        int count = 0;
        for (int i = 1; i <= n; ++i)
            count += repeated(i);
        v = {count, LongestStretch(n, repeated)};
        break;
    }
    case 11: {  // the number of one-sign sequences
        int even = 0, odd = 0;
        std::vector<int> perSign;
        for (int s = 0; s < 3; ++s) {
            const std::vector<int> runs = RunsOf(c, n, s);
            for (int r : runs)
                (r % 2 == 0 ? even : odd) += 1;
            perSign.push_back(int(runs.size()));
        }
        v = {even, odd, perSign[0], perSign[1], perSign[2]};
        break;
    }
    case 12:  // their lengths 1..7
        for (int k = 1; k <= 7; ++k) {
            int count = 0;
            for (int s = 0; s < 3; ++s)
                for (int r : RunsOf(c, n, s))
                    count += r == k;
            // Runs longer than 7 fall in no row: thirteen equal signs give seven zeros.
            v.push_back(count);
        }
        break;
    default: {  // 13 pairs, 14 triples, 15 quadruples
        const std::array<int, GroupMeasureCount> g = GroupMeasures(c, n);
        // Offsets into the 22 measures: pairs at 0..5, triples at 6..13, quadruples at 14..21. A
        // change to the order in GroupMeasures must be followed here.
        const int from = condition == 13 ? 0 : condition == 14 ? 6 : 14;
        const int count = condition == 13 ? 6 : 8;
        v.assign(g.begin() + from, g.begin() + from + count);
        break;
    }
    }
    return v;
}

}  // namespace words
