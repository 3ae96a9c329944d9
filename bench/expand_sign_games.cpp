// How fast the sign games' expansion writes the full 3^13 Totocalcio forecast (1,594,323 columns,
// no condition): a plain loop that only lays the columns into memory, against the engine on one
// thread and on every core, writing a column file to a temporary file or to memory; and the run as
// the program makes it, from the forecast's texts compiled into its part lists to the column file
// with its trailer, on the run's own thread. A stand-in condition of fixed cost shows what the
// threads give once the columns are tested; real conditions (presences with derived formulas, CPD
// formulas, two Links and three recovery levels) show the engine with its pre-filter against a
// plain loop running the same tests on every column.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "expand/expansion_runner.h"
#include "expand/sign_games_expansion.h"

namespace {

constexpr int32_t AllColumns = 1594323;

std::vector<PartColumnEntry> AllParts(int rows)
{
    std::vector<PartColumnEntry> parts{PartColumnEntry{{0, 0, 0}}};
    for (int r = 0; r < rows; ++r) {
        std::vector<PartColumnEntry> next;
        for (const PartColumnEntry& p : parts)
            for (int s = 0; s < 3; ++s) {
                PartColumnEntry e = p;
                e.Masks[s] |= uint8_t(1u << r);
                next.push_back(e);
            }
        parts = std::move(next);
    }
    return parts;
}

const std::vector<PartColumnEntry>& FirstParts()
{
    static const std::vector<PartColumnEntry> parts = AllParts(8);
    return parts;
}

const std::vector<PartColumnEntry>& SecondParts()
{
    static const std::vector<PartColumnEntry> parts = AllParts(5);
    return parts;
}

// What a condition test of some weight costs per column; it accepts every column.
bool StandInCondition(ColumnTestContext& ctx)
{
    unsigned x = ctx.TestColumn[0] ^ (unsigned(ctx.TestColumn[1]) << 3);
    for (int i = 0; i < 64; ++i)
        x = x * 1103515245u + ctx.TestColumn[2];
    return x != 1u || ctx.TestColumn[0] != 0xFFFF;
}

SignGamesExpansionJob Job(int threads, bool withCondition)
{
    SignGamesExpansionJob job;
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    if (withCondition)
        states[20] = 1;
    job.Conditions = MakeSignConditionSetup(TGame::Totocalcio, states, OptionWriteColumnFile);
    if (withCondition)
        job.Conditions.Tests[20] = StandInCondition;
    job.FirstPartColumns = FirstParts();
    job.SecondPartColumns = SecondParts();
    job.ForecastColumnCount = AllColumns;
    job.CostPerColumn = 1000;
    job.Threads = threads;
    return job;
}

std::string TemporaryColumnFile()
{
    return (std::filesystem::temp_directory_path() / ("velmar-bench-" + std::to_string(::getpid()) + ".SCH")).string();
}

// The conditions: 1s 3..9 (3 with recovery A) on Link 1, which must hold; Xs 2..7 on Link 2, of
// which the point sum (the Xs) must be 2..6; 2s 1..6 (5 with recovery B), not linked, so that the
// pre-filter drops the parts with too many 2s; the formulas 9-3-1 and 10-2-1 (recovery B); six
// CPD orderings, one with recovery C; each level at most once, and once in all.
LinkWorkingCopies CompileBenchConditions()
{
    TPresences1X2Condition presences;
    presences.Rows[0] = {"3456789", "A", "1"};
    presences.Rows[1] = {"234567", "", "2"};
    presences.Rows[2] = {"123456", "    B", ""};
    presences.Formulas[0] = {"931", ""};
    presences.Formulas[1] = {"A21", "B"};
    CompiledPresences1X2() = CompilePresences1X2(presences, 13, nullptr).Compiled;
    TCPDFormula1X2Condition cpd;
    for (int formula : {5, 7, 8, 10, 11, 12})
        cpd.Chosen |= uint16_t(1u << (formula - 1));
    cpd.Levels[7].assign(1, 'C');
    uint16_t state = 0;
    CompiledCPDFormula1X2() = CompileCPDFormula1X2(cpd, 13, state);

    auto limits = std::make_shared<LinkLimitTables>();
    limits->LinkLimits[1] = {1, 1, 0, 0, PointSumLimit};
    limits->LinkLimits[2] = {0, 1, 1, 2, 6};
    limits->LinksInUse = {2, 1};
    for (int level = 1; level <= 3; ++level)
        limits->RecoveryLevelLimits[size_t(level)] = {0, 1};
    limits->RecoveryLevelLimits[37] = {0, 1};
    limits->LevelsInUse = {3, 2, 1};
    LinkWorkingCopies copies;
    copies.LinkUpperBound = 3;
    copies.HighestRecoveryLevel = 3;
    copies.Limits = limits;
    return copies;
}

SignGamesExpansionJob ConditionsJob(int threads)
{
    static const LinkWorkingCopies links = CompileBenchConditions();
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    states[ConditionPresences1X2] = 1;
    states[ConditionCPDFormula1X2] = 1;
    SignGamesExpansionJob job;
    job.Conditions = MakeSignConditionSetup(TGame::Totocalcio, states, OptionWriteColumnFile, links);
    job.Conditions.Tests[ConditionPresences1X2] = TestPresences1X2;
    job.Conditions.Tests[ConditionCPDFormula1X2] = TestCPDFormula1X2;
    job.Conditions.FirstPartTests[ConditionPresences1X2] = TestPresencesPart1X2;
    job.Conditions.SecondPartTests[ConditionPresences1X2] = TestPresencesPart1X2;
    job.FirstPartColumns = FirstParts();
    job.SecondPartColumns = SecondParts();
    job.ForecastColumnCount = AllColumns;
    job.CostPerColumn = 1000;
    job.Threads = threads;
    return job;
}

// The columns these conditions accept, counted by the plain loop below.
uint32_t& ConditionsAccepted()
{
    static uint32_t accepted = 0;
    return accepted;
}

// (a) The columns laid into memory as 6-byte records, first part outermost, nothing else.
void BM_ReferenceLoop(benchmark::State& st)
{
    std::vector<uint8_t> out(size_t(AllColumns) * 6);
    const auto& first = FirstParts();
    const auto& second = SecondParts();
    for (auto _ : st) {
        uint8_t* p = out.data();
        for (const PartColumnEntry& f : first)
            for (const PartColumnEntry& s : second) {
                EncodeColumn1X2(CombineParts(f, s), p);
                p += 6;
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

// (b), (c) The engine: arg 0 the threads (0 every core); arg 1 0 a memory sink, 1 the temporary
// file as the run writes it (renamed into place after fsync), 2 the same without the fsync; arg 2
// 1 with the stand-in condition.
void BM_Engine(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const bool toFile = st.range(1) != 0;
    const bool withCondition = st.range(2) != 0;
    const std::string path = TemporaryColumnFile();
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job = Job(threads, withCondition);
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        std::unique_ptr<TByteSink> sink;
        if (toFile) {
            sink = TFileSink::Create(path, st.range(1) == 1);
        } else {
            auto memory = std::make_unique<TMemorySink>();
            memory->Reserve(size_t(AllColumns) * 6 + 6);
            sink = std::move(memory);
        }
        st.ResumeTiming();
        ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
        ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
        if (!writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13) ||
            state.Counters.AcceptedColumnCount != uint32_t(AllColumns))
            st.SkipWithError("the expansion did not write every column");
    }
    std::remove(path.c_str());
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

// (e) The same tests on every column, one after the other on one thread, no pre-filter: the
// presences, the CPD formulas, the Links and the levels, the accepted columns laid into memory.
void BM_ReferenceConditionsLoop(benchmark::State& st)
{
    const SignGamesExpansionJob job = ConditionsJob(1);
    std::vector<uint8_t> out(size_t(AllColumns) * 6);
    ColumnTestContext ctx;
    ctx.Links.Copies = job.Conditions.Links;
    uint32_t accepted = 0;
    for (auto _ : st) {
        uint8_t* p = out.data();
        for (const PartColumnEntry& f : FirstParts())
            for (const PartColumnEntry& s : SecondParts()) {
                ctx.TestColumn = CombineParts(f, s);
                ctx.Links.ResetRecoveryLevelCounters();
                ctx.Links.ResetLinkCounters();
                if (TestPresences1X2(ctx) && TestCPDFormula1X2(ctx) && ctx.Links.CheckLinks() &&
                    ctx.Links.CheckRecoveryLevels()) {
                    EncodeColumn1X2(ctx.TestColumn, p);
                    p += 6;
                }
            }
        accepted = uint32_t((p - out.data()) / 6);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    ConditionsAccepted() = accepted;
    st.counters["accepted"] = accepted;
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

// (f) The engine on these conditions: arg 0 the threads (0 every core), a memory sink.
void BM_EngineConditions(benchmark::State& st)
{
    const int threads = int(st.range(0));
    uint32_t accepted = 0;
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job = ConditionsJob(threads);
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        auto memory = std::make_unique<TMemorySink>();
        memory->Reserve(size_t(AllColumns) * 6 + 6);
        st.ResumeTiming();
        ColumnFileWriter writer(std::move(memory), 6, StopRunOnWriteFailure(state));
        ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        accepted = state.Counters.AcceptedColumnCount;
    }
    if (ConditionsAccepted() != 0 && accepted != ConditionsAccepted())
        st.SkipWithError("the engine and the plain loop accept different columns");
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["accepted"] = accepted;
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

// (d) The run as ExpandSystem makes it: the thirteen triples typed, checked and compiled, the job of
// the compiled forecast, the driver on the runner's thread with the progress display on, the column
// file (arg 1: 0 in memory, 1 on disk, no fsync) and its trailer. Arg 0: the threads (0 every core).
void BM_ForecastRun(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const bool toFile = st.range(1) != 0;
    const std::string path = TemporaryColumnFile();
    static SignPatternTables tables;
    static bool built = false;
    if (!built) {
        FillFixedSignTables(tables);
        FillPatternTables13(tables);
        built = true;
    }
    std::vector<PartColumnEntry> first(FirstPartColumnsMax), second(SecondPartColumnsMax);
    for (auto _ : st) {
        TForecast1X2Condition forecast;
        forecast.Rows.fill("1X2");
        ForecastTables1X2 compiled;
        const ForecastPrepareResult prepared =
            PrepareForecast1X2(forecast, TGame::Totocalcio, {}, SignMasks{},
                               ForecastTargets1X2{compiled, first, second, tables});
        const uint16_t options = OptionWriteColumnFile | OptionProgress;
        SignGamesExpansionJob job =
            SignGamesJobFromForecast(compiled, first, second, MakeSignConditionSetup(TGame::Totocalcio, {}, options),
                                     1000);
        job.Threads = threads;
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches = RunSwitchesForOptions(TGame::Totocalcio, options, 0, false);
        std::unique_ptr<TByteSink> sink;
        if (toFile)
            sink = TFileSink::Create(path, false);
        else {
            auto memory = std::make_unique<TMemorySink>();
            memory->Reserve(size_t(AllColumns) * 6 + 6);
            sink = std::move(memory);
        }
        ColumnFileWriter writer(std::move(sink), ColumnRecordSize1X2, StopRunOnWriteFailure(state));
        ExpansionRunner runner(state);
        runner.Start([&](ExpansionRunState& s) { ExpandSignGames(job, s, SignGamesOutputs{&writer, nullptr, nullptr}); });
        runner.Wait();
        if (!prepared.Accepted || !writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13) ||
            state.Counters.AcceptedColumnCount != uint32_t(AllColumns))
            st.SkipWithError("the run did not write every column");
    }
    std::remove(path.c_str());
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReferenceLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceConditionsLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineConditions)
    ->ArgNames({"threads"})
    ->Args({1})
    ->Args({2})
    ->Args({4})
    ->Args({8})
    ->Args({0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ForecastRun)
    ->ArgNames({"threads", "file"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Engine)
    ->ArgNames({"threads", "file", "condition"})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({4, 0, 0})
    ->Args({8, 0, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({1, 2, 0})
    ->Args({0, 2, 0})
    ->Args({1, 0, 1})
    ->Args({0, 0, 1})
    ->Args({1, 1, 1})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
