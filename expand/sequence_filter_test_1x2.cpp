// The walk of a filter sequence over a column and the test of the list.
#include "expand/sequence_filter_test_1x2.h"

#include <algorithm>
#include <bit>

#include "expand/filter_list_tests_1x2.h"

namespace {

// The longest possible range, matches 1 to 13, with a Size_ of 0 gives last = 14 and so 14
// windows, which is why the arrays below hold WindowsMax + 1 entries.
constexpr int WindowsMax = 13;

unsigned Count(unsigned m)
{
    return unsigned(std::popcount(m));
}

// Whether the window of the pattern's kinds 0 to 3 and 5 counts.
bool WindowCounts(const SequenceFilterRecord1X2& r, const SignMasks& c, int shift)
{
    // The masks already lie at Start, so the first window uses shift 0 and later ones move by
    // their distance from it.
    const unsigned w[3] = {unsigned(r.Mask[0]) << shift, unsigned(r.Mask[1]) << shift, unsigned(r.Mask[2]) << shift};
    const unsigned hit[3] = {w[0] & c[0], w[1] & c[1], w[2] & c[2]};
    switch (r.Kind) {
    case SequenceSigns: return Count(hit[0] | hit[1] | hit[2]) >= r.Size_;
    case SequenceOneSign:
        // The first sign with any hit decides alone: with Size_ 3 and hits 1, 1, X, sign 1 has two
        // and the window fails without looking at X.
        for (unsigned h : hit)
            if (h != 0)
                return Count(h) >= r.Size_;
        return false;
    case SequenceTwoSigns:
    // The comparison relies on the numeric values of these two kinds being the number of different
    // signs wanted.
    case SequenceThreeSigns: return int((hit[0] != 0) + (hit[1] != 0) + (hit[2] != 0)) == r.Kind;
    default: {
        // Groups C, D and E take, in this order, the first sign not taken that all their cells hold;
        // an empty group the first sign not taken.
        bool taken[3] = {false, false, false};
        // A choice is not taken back: an empty first group takes sign index 0, and a later group
        // whose cells all hold that sign then fails the window.
        for (const unsigned group : w) {
            int found = -1;
            for (int s = 0; s < 3 && found < 0; ++s)
                if (!taken[s] && (group == 0 || (c[size_t(s)] & group) == group))
                    found = s;
            if (found < 0)
                return false;
            taken[found] = true;
        }
        return true;
    }
    }
}

SequenceWalk1X2 WalkCounting(const SequenceFilterRecord1X2& r, const SignMasks& c)
{
    SequenceWalk1X2 walk;
    int run = 0;
    const int last = r.End - r.Size_ + 1;
    // The window at Start is tested even when Size_ is longer than the range: Start 11, End 13,
    // Size_ 5 gives last = 9, yet one window is walked.
    for (int s = r.Start; s == r.Start || s <= last;) {
        const bool counts = WindowCounts(r, c, s - r.Start);
        if (counts) {
            ++walk.Count;
            walk.Run = uint8_t(std::max(int(walk.Run), ++run));
        } else {
            run = 0;
        }
        // When sliding, a counted window is jumped over whole so that counted windows do not
        // overlap, while a miss moves on by one match. The minimum of 1 keeps the loop advancing
        // when Size_ is 0.
        s += r.Step > 0 ? r.Step : counts ? std::max<int>(r.Size_, 1) : 1;
    }
    return walk;
}

// Count is the size of the largest set of equal windows and Run the longest unbroken chain of
// them. A single window gives Count 0 and Run 1; two or more windows that all differ give Count 1.
SequenceWalk1X2 WalkEqual(const SequenceFilterRecord1X2& r, const SignMasks& c)
{
    uint32_t patterns[WindowsMax + 1];
    int windows = 0;
    const int last = r.End - r.Size_ + 1;
    const unsigned cells = r.Mask[0];
    for (int s = r.Start; (s == r.Start || s <= last) && windows <= WindowsMax;
         s += r.Step > 0 ? r.Step : 1) {
        const int shift = s - 1;
        const unsigned w = cells << (s - r.Start);
        // Shifting back by s - 1 puts match s at bit 0, so windows from different places compare
        // directly. Signs 1 and X fill the two halves; a played match found in neither holds sign
        // 2, so its mask is not needed.
        patterns[windows++] = ((c[0] & w) >> shift) | (((c[1] & w) >> shift) << 16);
    }
    SequenceWalk1X2 walk;
    const int size = std::max<int>(r.Size_, 1);
    int best = 0, bestRun = 1, run = 1;
    for (int j = 0; j < windows; ++j) {
        // At a fixed step, windows A B A A give Count 3, from the last A and the two before it,
        // and Run 2.
        if (r.Step > 0) {
            if (j > 0) {
                int same = 0;
                for (int i = 0; i < j; ++i)
                    same += patterns[i] == patterns[j];
                best = std::max(best, 1 + same);
                run = patterns[j] == patterns[j - 1] ? run + 1 : 1;
                bestRun = std::max(bestRun, run);
            }
        } else {
            if (j > 0) {
                int counted = 0, lastCounted = j;
                // Going backwards, an equal window is taken only if it starts at least size before
                // the last one taken, so overlapping windows are not counted together.
                for (int i = j - 1; i >= 0; --i)
                    if (patterns[i] == patterns[j] && lastCounted - i >= size) {
                        ++counted;
                        lastCounted = i;
                    }
                best = std::max(best, 1 + counted);
            }
            int chain = 1;
            // The chain needs windows exactly size apart. With size 2 and windows 0 to 4 all
            // equal, window 4 links to 2 and 0, giving a Run of 3.
            for (int i = j - size; i >= 0 && patterns[i] == patterns[j]; i -= size)
                ++chain;
            bestRun = std::max(bestRun, chain);
        }
    }
    walk.Count = uint8_t(best);
    walk.Run = uint8_t(bestRun);
    return walk;
}

// Count is the number of mirrored pairs, not of windows, and Run stays 0. Each window looks back
// for the nearest unused partner, so the walk order decides which windows pair.
SequenceWalk1X2 WalkSymmetric(const SequenceFilterRecord1X2& r, const SignMasks& c)
{
    // The two S cells of the window, wherever they lie: a part is the hits of one sign on them,
    // bit 0 the first cell and bit 1 the second, so that exclusive or 3 exchanges the two.
    const unsigned cells = r.Mask[0];
    if (Count(cells) != 2)
        return {};
    const int first = std::countr_zero(cells);
    const int second = 31 - std::countl_zero(cells);
    struct Parts {
        uint8_t Of[3];
    };
    Parts list[WindowsMax + 1];
    int windows = 0;
    SequenceWalk1X2 walk;
    const bool sliding = r.Step == 0;
    const int size = std::max<int>(r.Size_, 1);
    const int last = r.End - r.Size_ + 1;
    // A window that seeks a partner has no sign at 3, so its exchanged value is 1 or 2 for each
    // sign it holds. This entry offers only 3 and 0 and cannot match such a window.
    const Parts usedUp{{3, 0, 0}};
    for (int s = r.Start; (s == r.Start || s <= last) && windows <= WindowsMax;) {
        const int shift = s - r.Start;
        Parts p;
        for (int k = 0; k < 3; ++k)
            p.Of[k] = uint8_t(((c[size_t(k)] >> (first + shift)) & 1u) | (((c[size_t(k)] >> (second + shift)) & 1u) << 1));
        const int j = windows;
        list[windows++] = p;
        int partner = -1;
        // Two cells with the same sign read the same when exchanged, so such a window seeks no
        // partner.
        const bool same = p.Of[0] == 3 || p.Of[1] == 3 || p.Of[2] == 3;
        // Sliding starts at least size entries back. The start moves by at least 1 per entry, so
        // the two windows are at least size matches apart and do not overlap.
        for (int i = j - (sliding ? size : 1); i >= 0 && !same && partner < 0; --i) {
            bool match = true;
            for (int k = 0; k < 3 && match; ++k)
                if (p.Of[k] != 0)
                    match = (p.Of[k] ^ 3) == list[i].Of[k];
            if (match)
                partner = i;
        }
        if (partner >= 0) {
            ++walk.Count;
            list[partner] = usedUp;
            list[j] = usedUp;
            // Sliding also retires the direct neighbours of both windows: for partner 2 and j 5,
            // entries 1, 3 and 4 can no longer pair.
            if (sliding) {
                if (partner > 0)
                    list[partner - 1] = usedUp;
                if (partner + 1 < windows)
                    list[partner + 1] = usedUp;
                if (j > 0)
                    list[j - 1] = usedUp;
            }
        }
        s += r.Step > 0 ? r.Step : partner >= 0 ? size : 1;
    }
    return walk;
}

}  // namespace

SequenceWalk1X2 WalkSequenceFilter1X2(const SequenceFilterRecord1X2& r, const SignMasks& column)
{
    // The walks shift by s - 1 and fill fixed arrays, so they depend on these bounds. A range
    // outside them yields Count 0 and Run 0, which the test still judges like any other result.
    if (r.Start < 1 || r.End > 13 || r.Start > r.End)
        return {};
    switch (r.Kind) {
    case SequenceEqual: return WalkEqual(r, column);
    case SequenceSymmetric: return WalkSymmetric(r, column);
    default: return WalkCounting(r, column);
    }
}

bool TestSequenceFilters1X2(ColumnTestContext& ctx)
{
    for (const SequenceFilterRecord1X2& r : CompiledFilterLists1X2().SequenceFilters) {
        const SequenceWalk1X2 walk = WalkSequenceFilter1X2(r, ctx.TestColumn);
        const uint8_t v = walk.Count;
        // A count past the verdict table is judged with verdict 0.
        bool held = VerdictHolds1X2(ctx.Links, v < r.CountVerdicts.size() ? r.CountVerdicts[v] : 0);
        // The run limits are chosen by the count: a count of 3 is checked against RunMin[3] and
        // RunMax[3], both inclusive.
        if (held && r.RunInUse && v < r.RunMin.size())
            held = walk.Run >= r.RunMin[v] && walk.Run <= r.RunMax[v];
        // The outcome is passed on even when the sequence did not hold, and this call's answer
        // decides whether testing continues. The first false ends the test, so later sequences are
        // neither walked nor counted.
        if (!CountFilterRecord1X2(ctx.Links, r.Link, r.Weight, v, true, held, true))
            return false;
    }
    return true;
}
