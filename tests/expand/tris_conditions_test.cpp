// The Tris condition tests on hand-made compiled tables: what each measures of a tris, the first
// interval that decides, the misses counted into recovery levels, and the filter columns'
// presences, runs and Link counts.
#include <gtest/gtest.h>

#include "expand/tris_conditions.h"

namespace {

TrisTestContext Tris(int f, int s, int t)
{
    TrisTestContext c;
    c.First = uint8_t(f);
    c.Second = uint8_t(s);
    c.Third = uint8_t(t);
    return c;
}

// Limits for one run: level 1 takes at most one miss, the others none; Link 1 holds 1..2 of its two
// filter columns; Link 0 requires its only member to hold.
std::shared_ptr<LinkLimitTables> Limits()
{
    auto l = std::make_shared<LinkLimitTables>();
    l->RecoveryLevelLimits[1].Max = 1;
    l->LinkLimits[1].MaxFilters = 2;
    l->LinkLimits[1].AllowedMisses = 1;
    l->LinkLimits[0].MaxFilters = 1;
    l->LinkLimits[0].AllowedMisses = 0;
    return l;
}

TrisTestContext WithLimits(int f, int s, int t)
{
    TrisTestContext c = Tris(f, s, t);
    c.Links.Copies.HighestRecoveryLevel = 2;
    c.Links.Copies.LinkUpperBound = 2;
    c.Links.Copies.Limits = Limits();
    return c;
}

TEST(TrisConditions, DistancesSumsAndRemainders)
{
    const struct {
        int f, s, t, min, mean, max;
    } cases[] = {{2, 9, 5, 3, 4, 7}, {1, 2, 3, 1, 1, 2}, {30, 1, 15, 14, 15, 29}, {28, 29, 30, 1, 1, 2}};
    for (const auto& c : cases) {
        const TrisDistances d = DistancesOf(c.f, c.s, c.t);
        EXPECT_EQ(d.Min, c.min) << c.f << "-" << c.s << "-" << c.t;
        EXPECT_EQ(d.Mean, c.mean);
        EXPECT_EQ(d.Max, c.max);
    }
    // Sum 87: remainder 0 by 3, 3 by 4, 7 by 10; each divisor's verdict must pass.
    CompiledConditionsTris r;
    r.RemaindersBy3 = {1, 0, 0};
    r.RemaindersBy4 = {0, 0, 0, 1};
    r.RemaindersBy10.fill(0);
    r.RemaindersBy10[7] = 1;
    TrisTestContext t = Tris(28, 29, 30);
    EXPECT_TRUE(TestRemaindersTris(r, t));
    r.RemaindersBy10[7] = 0;
    EXPECT_FALSE(TestRemaindersTris(r, t));
    r.ExcludedSums[86] = 1;
    EXPECT_FALSE(TestExcludedSumsTris(r, t));
    t = Tris(1, 2, 4);
    EXPECT_TRUE(TestExcludedSumsTris(r, t));
}

// Of overlapping intervals the first that holds the value decides: 6..20 with level A before
// 10..30 without makes sum 15 a miss of A, and a second miss refuses.
TEST(TrisConditions, TheFirstIntervalDecides)
{
    CompiledConditionsTris c;
    c.AllowedSums.Count = 2;
    c.AllowedSums.Intervals[0] = {6, 20, 1};
    c.AllowedSums.Intervals[1] = {10, 30, 0};
    TrisTestContext t = WithLimits(4, 5, 6);
    EXPECT_TRUE(TestAllowedSumsTris(c, t));
    EXPECT_EQ(t.Links.Counters.LevelMisses[1], 1);
    EXPECT_FALSE(TestAllowedSumsTris(c, t));
    TrisTestContext high = WithLimits(10, 9, 6);
    EXPECT_TRUE(TestAllowedSumsTris(c, high));
    EXPECT_EQ(high.Links.Counters.LevelMisses[1], 0);
    TrisTestContext outside = WithLimits(30, 29, 28);
    EXPECT_FALSE(TestAllowedSumsTris(c, outside));
}

TEST(TrisConditions, FormulasIntervalsAndExcludedTris)
{
    CompiledConditionsTris c;
    // even/odd: only odd-even-odd (index 5)
    c.EvenOddFormulas[5] = 1;
    // rising/falling: only second < third < first (index 5)
    c.RisingFallingFormulas[5] = 1;
    c.HorseIntervalCount = 1;
    c.HorseIntervals[0] = {1, 10, {3, 0, 1, 0}};  // none inside costs level 2, two pass
    c.ExcludedCount = 2;
    c.ExcludedMasks[0] = TrisHorseBit(3) | TrisHorseBit(7) | TrisHorseBit(12);
    c.ExcludedMasks[1] = TrisHorseBit(16) | TrisHorseBit(30);
    const struct {
        int f, s, t;
        bool evenOdd, risingFalling, excluded;
    } cases[] = {
        {7, 2, 5, true, true, true},      {12, 3, 7, false, true, false}, {3, 12, 7, true, false, false},
        {16, 30, 1, false, false, true},  {9, 4, 7, true, true, true},     {30, 16, 29, false, true, true},
    };
    for (const auto& k : cases) {
        TrisTestContext t = Tris(k.f, k.s, k.t);
        EXPECT_EQ(TestEvenOddTris(c, t), k.evenOdd) << k.f << "-" << k.s << "-" << k.t;
        EXPECT_EQ(TestRisingFallingTris(c, t), k.risingFalling) << k.f << "-" << k.s << "-" << k.t;
        EXPECT_EQ(TestExcludedTris(c, t), k.excluded) << k.f << "-" << k.s << "-" << k.t;
    }
    // Horse interval 1..10 with presences 0 (level B) and 2: one or three inside refuse.
    TrisTestContext none = WithLimits(11, 12, 13), one = WithLimits(1, 12, 13), two = WithLimits(1, 2, 13),
                    three = WithLimits(1, 2, 3);
    EXPECT_FALSE(TestIntervalsTris(c, none)) << "level 2 takes no miss";
    EXPECT_EQ(none.Links.Counters.LevelMisses[2], 1);
    EXPECT_FALSE(TestIntervalsTris(c, one));
    EXPECT_TRUE(TestIntervalsTris(c, two));
    EXPECT_FALSE(TestIntervalsTris(c, three));
}

TEST(TrisConditions, PercentagesPlacedHorsesAndMultipleWins)
{
    CompiledConditionsTris c;
    c.TechnicalPercent[0][3] = 40;  // horse 4 first
    c.TechnicalPercent[1][8] = 30;  // horse 9 second
    c.PercentageSum.Count = 1;
    c.PercentageSum.Intervals[0] = {70, 297, 0};
    TrisTestContext t = Tris(4, 9, 11);  // horse 11 has no percentage: it counts 0
    EXPECT_TRUE(TestPercentageSumTris(c, t));
    TrisTestContext swapped = Tris(9, 4, 11);
    EXPECT_FALSE(TestPercentageSumTris(c, swapped));
    c.PlacedHorseCount = 2;
    c.PlacedHorses = {9, 11};
    EXPECT_TRUE(TestPlacedHorsesTris(c, t));
    TrisTestContext without = Tris(4, 9, 12);
    EXPECT_FALSE(TestPlacedHorsesTris(c, without));
    c.MultipleWinsPlaces[6] = 1;  // horse 7 winning
    TrisTestContext won = Tris(7, 1, 2), second = Tris(1, 7, 2);
    EXPECT_TRUE(TestMultipleWinsTris(c, won));
    EXPECT_FALSE(TestMultipleWinsTris(c, second));
}

// A filter column of horse 4 first, 9 second, 11 third with runs: 4-9-11 has three presences and a
// run of three; 4-11-9 one presence and a run of one. The held and missed columns count their value
// into their Link.
TEST(TrisConditions, FilterColumnsPresencesRunsAndLinks)
{
    FilterColumnRecordTris r;
    r.Places[0][3] = r.Places[1][8] = r.Places[2][10] = 1;
    r.PresenceVerdicts = {0, 1, 0, 1};
    r.RunVerdicts = {0, 0, 0, 1};
    r.RunsInUse = 1;
    r.Link = 1;
    r.Value = 2;
    CompiledConditionsTris c;
    c.FilterColumns = {r};
    TrisTestContext straight = WithLimits(4, 9, 11);
    EXPECT_TRUE(TestFilterColumnsTris(c, straight));
    EXPECT_EQ(straight.Links.Counters.HeldCount[1], 2);
    EXPECT_EQ(straight.Links.Counters.PointSum[1], 3);
    TrisTestContext crossed = WithLimits(4, 11, 9);
    // one presence is allowed, but the run of one is not: missed by its value 2, past the one miss
    EXPECT_FALSE(TestFilterColumnsTris(c, crossed));
    EXPECT_EQ(crossed.Links.Counters.MissedCount[1], 2);
    EXPECT_EQ(crossed.Links.Counters.PointSum[1], 1);
    // A record without a Link counts into Link 0, whose member must hold.
    c.FilterColumns[0].Link = 0;
    c.FilterColumns[0].Value = 1;
    TrisTestContext none = WithLimits(1, 2, 3);
    EXPECT_FALSE(TestFilterColumnsTris(c, none));
    EXPECT_EQ(none.Links.Counters.MissedCount[0], 1);

    // The stored record keeps every field in its 111 bytes.
    std::array<uint8_t, FilterColumnRecordTris::Size> bytes{};
    r.Write(bytes);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(bytes[30 + 8], 1);
    EXPECT_EQ(bytes[108], 1);
    EXPECT_EQ(bytes[109], 2);
    EXPECT_EQ(FilterColumnRecordTris::Read(bytes), r);
}

}  // namespace
