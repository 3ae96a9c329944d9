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
#include "tests/expand/random_tris_systems.h"

namespace {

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
