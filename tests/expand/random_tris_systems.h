// Tris systems drawn at random for the tests: a forecast and compiled conditions of every kind,
// with verdicts that cost a miss, levels past the last, Links with few and many members and filter
// columns that the lean steps judge and those they leave to the test; and hooks that record what
// the loop hands on.
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expand/tris_expansion.h"

class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    template <class T, size_t N>
    T Pick(const T (&values)[N])
    {
        return values[size_t(Int(0, int(N) - 1))];
    }

private:
    std::mt19937 engine_;
};

// A verdict byte: mostly passing, some refusals, misses in levels 1..3 and a level past the last.
inline uint8_t VerdictByte(Random& r)
{
    static const uint8_t bytes[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2, 3, 4, 40};
    return r.Pick(bytes);
}

inline uint8_t Level(Random& r)
{
    static const uint8_t levels[] = {0, 0, 0, 0, 0, 1, 2, 3, 40};
    return r.Pick(levels);
}

inline TrisIntervalList Intervals(Random& r, int highest)
{
    TrisIntervalList list;
    list.Count = uint8_t(r.Int(1, 3));
    for (int i = 0; i < list.Count; ++i) {
        const int low = r.Int(0, highest / 5);
        list.Intervals[size_t(i)] = {uint16_t(low), uint16_t(r.Int(highest * 3 / 5, highest)), Level(r)};
    }
    return list;
}

struct System {
    TrisExpansionJob Job;
    std::string Described;
};

// The forecast, the conditions, the Links and levels of one seed. shape picks the Links: 0 Links
// the steps count themselves, 1 filter columns that cost misses or count runs (the test's own
// counting), 2 no Link at all, 3 levels that need a miss in all, or in level 2.
inline System MakeSystem(uint32_t seed, int shape)
{
    Random r(seed);
    System s;
    TrisExpansionJob& job = s.Job;
    ForecastTablesTris& forecast = job.Forecast;
    for (int p = 0; p < 3; ++p) {
        for (int h = TrisHorses; h >= 1; --h)
            if (r.Chance(60)) {
                forecast.PlacingHorses[size_t(p)][forecast.PlacingCounts[size_t(p)]++] = uint8_t(h);
                forecast.PlacingFlags[size_t(p)][size_t(h - 1)] = 1;
            }
    }
    CompiledConditionsTris& c = job.Conditions;
    for (uint8_t& v : c.EvenOddFormulas)
        v = VerdictByte(r);
    for (uint8_t& v : c.RisingFallingFormulas)
        v = VerdictByte(r);
    c.HorseIntervalCount = uint8_t(r.Int(1, 4));
    for (int i = 0; i < c.HorseIntervalCount; ++i) {
        TrisHorseInterval& in = c.HorseIntervals[size_t(i)];
        in.Low = uint8_t(r.Int(1, 20));
        in.High = uint8_t(r.Int(in.Low, 30));
        in.Verdicts = {1, 1, 1, 1};
        for (size_t m = 0; m <= 3; ++m)
            if (r.Chance(30))
                in.Verdicts[m] = VerdictByte(r);
    }
    c.AllowedSums = Intervals(r, 87);
    for (int k = 0; k < 5; ++k)
        c.ExcludedSums[size_t(r.Int(5, 80))] = 1;
    c.AllowedProducts = Intervals(r, 24360);
    c.AllowedProducts.Intervals[0].Low = uint16_t(r.Int(0, 100));
    for (uint8_t& v : c.RemaindersBy3)
        v = VerdictByte(r);
    for (uint8_t& v : c.RemaindersBy4)
        v = VerdictByte(r);
    for (uint8_t& v : c.RemaindersBy10)
        v = r.Chance(80) ? 1 : VerdictByte(r);
    c.MinDistance = Intervals(r, 29);
    c.MeanDistance = Intervals(r, 29);
    c.MaxDistance = Intervals(r, 29);
    c.ExcludedCount = uint8_t(r.Int(1, 6));
    for (int i = 0; i < c.ExcludedCount; ++i) {
        for (int k = r.Int(3, 9); k > 0; --k)
            c.ExcludedMasks[size_t(i)] |= TrisHorseBit(r.Int(1, 30));
        c.ExcludedLevels[size_t(i)] = Level(r);
    }
    // up to five records are judged by a table of their presences, more one by one
    for (int k = shape == 0 && r.Chance(30) ? r.Int(6, 7) : r.Int(1, 4); k > 0; --k) {
        FilterColumnRecordTris f;
        for (auto& place : f.Places)
            for (uint8_t& h : place)
                h = r.Chance(25);
        for (uint8_t& v : f.PresenceVerdicts)
            v = shape == 1 ? VerdictByte(r) : (r.Chance(75) ? 1 : 0);
        for (uint8_t& v : f.RunVerdicts)
            v = r.Chance(80) ? 1 : VerdictByte(r);
        f.RunsInUse = shape == 1 && r.Chance(50);
        f.Link = uint8_t(shape == 2 ? 0 : r.Int(0, 2));
        f.Value = uint8_t(r.Int(0, 2));
        c.FilterColumns.push_back(f);
    }
    for (size_t p = 0; p < 3; ++p)
        for (uint8_t& v : c.TechnicalPercent[p])
            v = uint8_t(r.Int(0, 99));
    c.PercentageSum = Intervals(r, 297);
    if (r.Chance(10)) {
        c.PlacedHorseCount = 1;
        c.PlacedHorses[0] = uint8_t(r.Int(1, 30));
    }
    for (uint8_t& v : c.MultipleWinsPlaces)
        v = r.Chance(10) ? uint8_t(r.Int(1, 7)) : 0;
    c.MultipleWinsCount = uint8_t(r.Int(2, 3));
    for (int number = ConditionEvenOddTris; number < ConditionNumberLimitTris; ++number)
        job.WorkingStates[size_t(number)] = r.Chance(55) ? ConditionActive : 0;

    auto limits = std::make_shared<LinkLimitTables>();
    for (uint8_t link = 0; link <= 2; ++link) {
        TLinkLimitRecord& l = limits->LinkLimits[link];
        l.MinFilters = uint16_t(r.Chance(85) ? 0 : 1);
        l.MaxFilters = uint16_t(r.Int(1, 4));
        l.AllowedMisses = uint16_t(r.Int(1, 4));
        l.MinPointSum = uint16_t(r.Chance(85) ? 0 : 1);
        l.MaxPointSum = uint16_t(r.Chance(85) ? 65535 : r.Int(3, 6));
    }
    for (int link = 2; link >= 0; --link)
        if (std::any_of(c.FilterColumns.begin(), c.FilterColumns.end(),
                        [link](const FilterColumnRecordTris& f) { return f.Link == link; }))
            limits->LinksInUse.push_back(uint8_t(link));
    for (int level = 1; level <= 3; ++level)
        limits->RecoveryLevelLimits[size_t(level)] = {0, uint16_t(r.Int(0, 2))};
    limits->RecoveryLevelLimits[RecoveryLevelCount + 1] = {uint16_t(shape == 3 ? 1 : 0), uint16_t(r.Int(2, 4))};
    if (shape == 3 && r.Chance(50))
        limits->RecoveryLevelLimits[2] = {1, 2};
    limits->LevelsInUse = {3, 2, 1};
    job.Links.Limits = limits;
    job.Links.LinkUpperBound = shape == 2 ? 1 : 3;
    // Links counted only for the filter columns in play, as the preparation counts them
    if (!job.Active(ConditionFilterColumnsTris)) {
        limits->LinksInUse.clear();
        job.Links.LinkUpperBound = 0;
    }
    job.Links.HighestRecoveryLevel = 3;
    job.CostPerColumn = 1000;
    s.Described = "seed " + std::to_string(seed) + " shape " + std::to_string(shape);
    return s;
}

// What the accept path hands on, in order.
class RecordingHooks : public AcceptedTrisHooks {
public:
    void CollectAnalysisTris(int f, int s, int t) override { Seen.push_back(TrisCell(f, s, t)); }
    void AddTicketToView(const TTrisTicketRecord& ticket) override
    {
        Seen.push_back(100000 + ticket.Placings[0].Low + ticket.Placings[2].High);
    }
    std::vector<size_t> Seen;
};
