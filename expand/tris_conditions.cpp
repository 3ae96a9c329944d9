// The Tris condition tests.
#include "expand/tris_conditions.h"

#include <algorithm>

namespace {

// 0 refuses, 1 passes, v >= 2 passes at the cost of a miss in level v - 1.
inline bool Verdict(uint8_t v, TrisTestContext& t)
{
    // The answer for v >= 2 is whatever the Link bookkeeping returns, so a verdict of 3 books a
    // miss in level 2 and still refuses the tris when that call gives false. The call changes the
    // counters, which is why the order of the tests matters.
    if (v <= 1)
        return v == 1;
    return t.Links.CountRecoveryLevelMiss(uint8_t(v - 1));
}

// The first interval that holds the value decides; a value in none fails.
inline bool SearchIntervals(const TrisIntervalList& list, unsigned value, TrisTestContext& t)
{
    // Overlapping intervals are settled by their order: with 10..20 at level 0 and then 15..30 at
    // level 2, a sum of 17 passes free and 25 costs a miss in level 2. A refused miss ends the
    // search too; no later interval is tried.
    for (int i = 0; i < list.Count; ++i) {
        const TrisInterval& in = list.Intervals[size_t(i)];
        if (in.Low <= value && value <= in.High)
            return in.Level == 0 || t.Links.CountRecoveryLevelMiss(in.Level);
    }
    // An empty list ends here as well, so a condition with Count 0 refuses every tris.
    return false;
}

// Three different horses of 1..30 give 6 (1+2+3) to 87 (28+29+30), which is what the 87 entries of
// ExcludedSums are sized for.
inline unsigned Sum(const TrisTestContext& t)
{
    return unsigned(t.First) + t.Second + t.Third;
}

}  // namespace

// The bytes follow in a fixed order that Read repeats: 3 x 30 marks at 0..89, presence verdicts at
// 90..98, run verdicts at 99..107, then Link, Value and RunsInUse at 108..110. A change to one
// must be made in the other and in Size.
void FilterColumnRecordTris::Write(std::span<uint8_t, Size> out) const
{
    uint8_t* o = out.data();
    for (const auto& p : Places)
        o = std::copy(p.begin(), p.end(), o);
    o = std::copy(PresenceVerdicts.begin(), PresenceVerdicts.end(), o);
    o = std::copy(RunVerdicts.begin(), RunVerdicts.end(), o);
    *o++ = Link;
    *o++ = Value;
    *o = RunsInUse;
}

FilterColumnRecordTris FilterColumnRecordTris::Read(std::span<const uint8_t, Size> in)
{
    FilterColumnRecordTris r;
    const uint8_t* i = in.data();
    for (auto& p : r.Places) {
        std::copy_n(i, p.size(), p.begin());
        i += p.size();
    }
    // The loop has left i at byte 90, so i[18] is byte 108 of the record.
    std::copy_n(i, 9, r.PresenceVerdicts.begin());
    std::copy_n(i + 9, 9, r.RunVerdicts.begin());
    r.Link = i[18];
    r.Value = i[19];
    r.RunsInUse = i[20];
    return r;
}

// One set of tables for the whole program, built at the first call and handed out by reference: a
// write through it is seen by every other user. The tests take their tables as a parameter instead
// of calling this.
CompiledConditionsTris& TrisConditionTables()
{
    static CompiledConditionsTris tables;
    return tables;
}

// Three compare-and-swap steps sort the horses, so their order of arrival does not matter. For 12,
// 3, 7 they become 3, 7, 12, with gaps 4 and 5: Min 4, Mean 5, Max 9. Mean is the larger gap, not
// an average, and Max is the sum of the other two.
TrisDistances DistancesOf(int first, int second, int third)
{
    int a = first, b = second, c = third;
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
    const int gap1 = b - a;
    const int gap2 = c - b;
    return {std::min(gap1, gap2), std::max(gap1, gap2), c - a};
}

// Every listed horse must be among the three, in whichever placing. An empty list passes, and more
// than three different horses can never pass. No counter is touched.
bool TestPlacedHorsesTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    for (int i = c.PlacedHorseCount - 1; i >= 0; --i) {
        const uint8_t h = c.PlacedHorses[size_t(i)];
        if (h != t.First && h != t.Second && h != t.Third)
            return false;
    }
    return true;
}

bool TestEvenOddTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    // The tris 7, 4, 11 is odd, even, odd: 4 + 0 + 1 = entry 5.
    const int index = 4 * (t.First & 1) + 2 * (t.Second & 1) + (t.Third & 1);
    return Verdict(c.EvenOddFormulas[size_t(index)], t);
}

bool TestRisingFallingTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    // The tris 5, 9, 2 gives 0 + 2 + 1 = entry 3. Entry 1 would need first < second < third with
    // first > third, which cannot be; 6 is the reverse contradiction.
    const int index = 4 * (t.First > t.Second) + 2 * (t.Second > t.Third) + (t.First > t.Third);
    return Verdict(c.RisingFallingFormulas[size_t(index)], t);
}

bool TestIntervalsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    for (int i = 0; i < c.HorseIntervalCount; ++i) {
        const TrisHorseInterval& in = c.HorseIntervals[size_t(i)];
        auto inside = [&](uint8_t h) { return in.Low <= h && h <= in.High ? 1 : 0; };
        // With the range 1..10 the tris 4, 8, 21 has m = 2 and is judged by Verdicts[2]. All the
        // ranges must hold, and misses booked for the earlier ones stay counted.
        const int m = inside(t.First) + inside(t.Second) + inside(t.Third);
        if (!Verdict(in.Verdicts[size_t(m)], t))
            return false;
    }
    return true;
}

bool TestAllowedSumsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return SearchIntervals(c.AllowedSums, Sum(t), t);
}

// A plain yes or no: only an entry of exactly 1 refuses, and no recovery level can save the tris.
bool TestExcludedSumsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return c.ExcludedSums[Sum(t) - 1] != 1;
}

bool TestAllowedProductsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    // The largest product, 28 x 29 x 30 = 24,360, still fits the 16-bit interval bounds.
    return SearchIntervals(c.AllowedProducts, unsigned(t.First) * t.Second * t.Third, t);
}

bool TestRemaindersTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    // A sum of 47 reads entries 2, 3 and 7. The first refusal stops the chain, so the remaining
    // remainders book no miss.
    const unsigned q = Sum(t);
    return Verdict(c.RemaindersBy3[q % 3], t) && Verdict(c.RemaindersBy4[q % 4], t) &&
           Verdict(c.RemaindersBy10[q % 10], t);
}

bool TestMinDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return SearchIntervals(c.MinDistance, unsigned(DistancesOf(t.First, t.Second, t.Third).Min), t);
}

bool TestMeanDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return SearchIntervals(c.MeanDistance, unsigned(DistancesOf(t.First, t.Second, t.Third).Mean), t);
}

bool TestMaxDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return SearchIntervals(c.MaxDistance, unsigned(DistancesOf(t.First, t.Second, t.Third).Max), t);
}

bool TestExcludedTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    const uint32_t tris = TrisHorseBit(t.First) | TrisHorseBit(t.Second) | TrisHorseBit(t.Third);
    for (int i = 0; i < c.ExcludedCount; ++i) {
        // The order of arrival is ignored: the mask has to contain all three horses, and one
        // holding more than three excludes every tris drawn from it.
        if ((c.ExcludedMasks[size_t(i)] & tris) != tris)
            continue;
        const uint8_t level = c.ExcludedLevels[size_t(i)];
        // Level 0 refuses outright. With any other level each matching mask books a miss of its
        // own, and the search goes on while the bookkeeping accepts them.
        if (level == 0 || !t.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return true;
}

bool TestFilterColumnsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    const uint8_t f = uint8_t(t.First - 1), s = uint8_t(t.Second - 1), th = uint8_t(t.Third - 1);
    for (const FilterColumnRecordTris& r : c.FilterColumns) {
        // The number of horses arriving in a place where the column marks them, 0..3.
        const int p = r.Places[0][f] + r.Places[1][s] + r.Places[2][th];
        bool held = Verdict(r.PresenceVerdicts[size_t(p)], t);
        if (held && r.RunsInUse) {
            int run = 0;
            int longest = 0;
            // Runs are counted over the horses marked in at least one placing; unmarked ones are
            // skipped and do not break a run. With 3 marked first, 5 and 9 second and 12 third,
            // the tris 3, 9, 12 matches 3, fails at 5, then matches 9 and 12: the longest run is
            // 2.
            for (int h = 0; h < TrisHorses; ++h) {
                if (!r.Places[0][size_t(h)] && !r.Places[1][size_t(h)] && !r.Places[2][size_t(h)])
                    continue;
                const bool matched = (h == f && r.Places[0][size_t(h)]) || (h == s && r.Places[1][size_t(h)]) ||
                                     (h == th && r.Places[2][size_t(h)]);
                run = matched ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            held = Verdict(r.RunVerdicts[size_t(longest)], t);
        }
        // A column that does not hold is no refusal by itself: the bookkeeping gets the outcome
        // with its Link, presence count and Value, and only its answer false ends the test.
        if (!t.Links.CountWeightedRecord(r.Link, uint16_t(p), held, r.Value))
            return false;
    }
    return true;
}

bool TestPercentageSumTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    // Widened before adding, since three percentages can reach 297, beyond a byte.
    const unsigned sum = unsigned(c.TechnicalPercent[0][size_t(t.First - 1)]) +
                         c.TechnicalPercent[1][size_t(t.Second - 1)] + c.TechnicalPercent[2][size_t(t.Third - 1)];
    return SearchIntervals(c.PercentageSum, sum, t);
}

// One matching place is enough. An entry of 5 has bits 0 and 2 set: that horse counts when first
// or third, not when second.
bool MultipleWinsOf(const CompiledConditionsTris& c, int first, int second, int third)
{
    return (c.MultipleWinsPlaces[size_t(first - 1)] & 1) || (c.MultipleWinsPlaces[size_t(second - 1)] & 2) ||
           (c.MultipleWinsPlaces[size_t(third - 1)] & 4);
}

bool TestMultipleWinsTris(const CompiledConditionsTris& c, TrisTestContext& t)
{
    return MultipleWinsOf(c, t.First, t.Second, t.Third);
}

// Numbers 16 to 18 have no function because Links, cross Links and recovery levels are judged from
// the counters after the other tests have run.
TrisTest TrisTestOfNumber(int number)
{
    switch (number) {
    case ConditionPlacedHorsesTris: return TestPlacedHorsesTris;
    case ConditionEvenOddTris: return TestEvenOddTris;
    case ConditionRisingFallingTris: return TestRisingFallingTris;
    case ConditionIntervalsTris: return TestIntervalsTris;
    case ConditionAllowedSumsTris: return TestAllowedSumsTris;
    case ConditionExcludedSumsTris: return TestExcludedSumsTris;
    case ConditionAllowedProductsTris: return TestAllowedProductsTris;
    case ConditionRemaindersTris: return TestRemaindersTris;
    case ConditionMinDistanceTris: return TestMinDistanceTris;
    case ConditionMeanDistanceTris: return TestMeanDistanceTris;
    case ConditionMaxDistanceTris: return TestMaxDistanceTris;
    case ConditionExcludedTris: return TestExcludedTris;
    case ConditionFilterColumnsTris: return TestFilterColumnsTris;
    case ConditionPercentageSumTris: return TestPercentageSumTris;
    case ConditionMultipleWinsTris: return TestMultipleWinsTris;
    default: return nullptr;
    }
}
