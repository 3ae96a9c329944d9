// The Tris expansion through its lean steps against the same tris tried one by one through the
// tests' own functions: random compiled conditions of every kind, with verdicts that cost a miss,
// levels past the last, Links with few and many members, filter columns that the steps judge and
// those they leave to the test, and every output the loop feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/column_file.h"
#include "expand/tris_expansion.h"
#include "expand/tris_steps.h"

namespace {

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
uint8_t VerdictByte(Random& r)
{
    static const uint8_t bytes[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2, 3, 4, 40};
    return r.Pick(bytes);
}

uint8_t Level(Random& r)
{
    static const uint8_t levels[] = {0, 0, 0, 0, 0, 1, 2, 3, 40};
    return r.Pick(levels);
}

TrisIntervalList Intervals(Random& r, int highest)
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
System MakeSystem(uint32_t seed, int shape)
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

// One run's outputs: the file, the condensation's cells, the hooks' calls, the polls with the
// counters at each, the counters at the end.
struct RunResult {
    std::vector<uint8_t> File;
    std::vector<uint8_t> Cells;
    std::vector<size_t> Seen;
    std::vector<std::array<uint32_t, 3>> Polls;
    std::array<uint32_t, 4> Counters{};
};

enum class Outputs { FileAndCells, Hooks };

RunResult Expand(const TrisExpansionJob& job, Outputs outputs, bool lean, int stopAtPoll = 0)
{
    RunResult result;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.ProgressDisplayOn = true;
    state.Switches.WriteEachAcceptedColumn = outputs == Outputs::FileAndCells;
    state.Switches.ColumnBufferingOn = outputs == Outputs::FileAndCells;
    state.Switches.AnalysisAllColumns = outputs == Outputs::Hooks;
    state.Switches.ColumnViewOn = outputs == Outputs::Hooks;
    state.PollHook = [&result, stopAtPoll](ExpansionRunState& s) {
        result.Polls.push_back({s.Counters.ColumnsTried, s.Counters.AcceptedColumnCount, s.Counters.ProgressCells});
        if (int(result.Polls.size()) == stopAtPoll)
            s.RequestStop(StopRun);
    };
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), TrisTicketRecordSize);
    result.Cells.assign(27000, 0);
    RecordingHooks hooks;
    const TrisOutputs out{&writer, result.Cells, &hooks};
    if (lean) {
        ExpandTris(job, state, out);
    } else {
        // the tris of the lists one by one, each through the tests' functions
        state.ProgressStep = 1000;
        TrisLoop loop(job, state, out);
        [&] {
            for (uint8_t f : job.Forecast.Ascending(0))
                for (uint8_t s : job.Forecast.Ascending(1))
                    for (uint8_t t : job.Forecast.Ascending(2))
                        if (s != f && t != f && t != s && !loop.Try(f, s, t))
                            return;
        }();
        state.Counters.FullColumnCount = state.Counters.ColumnsTried;
    }
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 3);
    result.File = bytes->Bytes();
    result.Seen = hooks.Seen;
    result.Counters = {state.Counters.ColumnsTried, state.Counters.FullColumnCount, state.Counters.AcceptedColumnCount,
                       state.Counters.AcceptedColumnsCost};
    return result;
}

void ExpectSame(const RunResult& lean, const RunResult& exact, const std::string& described)
{
    EXPECT_EQ(lean.Counters, exact.Counters) << described;
    EXPECT_TRUE(lean.File == exact.File) << described << ": the ticket files differ";
    EXPECT_TRUE(lean.Cells == exact.Cells) << described << ": the condensation's cells differ";
    EXPECT_EQ(lean.Seen, exact.Seen) << described;
    EXPECT_EQ(lean.Polls, exact.Polls) << described;
}

TEST(TrisSteps, LeanStepsAcceptWhatTheTestsAcceptInTheLoopsOrder)
{
    uint64_t accepted = 0, tried = 0;
    int acceptingRuns = 0;
    for (int shape = 0; shape <= 3; ++shape)
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            const System s = MakeSystem(seed * 7919 + uint32_t(shape), shape);
            const RunResult exact = Expand(s.Job, Outputs::FileAndCells, false);
            ExpectSame(Expand(s.Job, Outputs::FileAndCells, true), exact, s.Described);
            if (seed % 5 == 0)
                ExpectSame(Expand(s.Job, Outputs::Hooks, true), Expand(s.Job, Outputs::Hooks, false), s.Described + " hooks");
            accepted += exact.Counters[2];
            tried += exact.Counters[0];
            acceptingRuns += exact.Counters[2] > 0;
        }
    // the systems accept some and refuse some
    EXPECT_GT(accepted, tried / 1000);
    EXPECT_LT(accepted, tried / 2);
    EXPECT_GT(acceptingRuns, 40);
}

// Every tris of 30 horses in every placing, with no condition, with only the multiple wins, and
// with conditions that refuse everything: the same file; a stop at a poll leaves the same counters.
TEST(TrisSteps, WholeForecastNoConditionAndStops)
{
    System s = MakeSystem(11, 0);
    TrisExpansionJob& job = s.Job;
    job.Forecast = {};
    for (int p = 0; p < 3; ++p)
        for (int h = TrisHorses; h >= 1; --h) {
            job.Forecast.PlacingHorses[size_t(p)][job.Forecast.PlacingCounts[size_t(p)]++] = uint8_t(h);
            job.Forecast.PlacingFlags[size_t(p)][size_t(h - 1)] = 1;
        }
    const std::array<uint16_t, ConditionNumberLimitTris> active = job.WorkingStates;
    const LinkWorkingCopies links = job.Links;
    job.WorkingStates = {};
    job.Conditions.PlacedHorseCount = 0;
    job.Links = {};
    const RunResult none = Expand(job, Outputs::FileAndCells, true);
    EXPECT_EQ(none.Counters[2], 24360u);
    ExpectSame(none, Expand(job, Outputs::FileAndCells, false), "no condition");
    job.WorkingStates[ConditionMultipleWinsTris] = ConditionActive;
    ExpectSame(Expand(job, Outputs::FileAndCells, true), Expand(job, Outputs::FileAndCells, false), "multiple wins");
    for (int poll : {1, 7, 24})
        ExpectSame(Expand(job, Outputs::FileAndCells, true, poll), Expand(job, Outputs::FileAndCells, false, poll),
                   "stop at poll " + std::to_string(poll));
    ExpectSame(Expand(job, Outputs::Hooks, true, 5), Expand(job, Outputs::Hooks, false, 5), "hooks, stop at poll 5");

    // at least one miss in all, and nothing that can miss: every tris refused
    auto limits = std::make_shared<LinkLimitTables>(*links.Limits);
    limits->RecoveryLevelLimits[RecoveryLevelCount + 1] = {1, 3};
    job.Links = links;
    job.Links.LinkUpperBound = 0;
    job.Links.Limits = limits;
    EXPECT_EQ(Expand(job, Outputs::FileAndCells, true).Counters[2], 0u);
    job.WorkingStates = active;
    ExpectSame(Expand(job, Outputs::FileAndCells, true), Expand(job, Outputs::FileAndCells, false), "at least one miss");
}

}  // namespace
