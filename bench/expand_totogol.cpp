// How fast the Totogol expansion goes through the full forecast of 32 boxes (C(32, 8) = 10,518,300
// columns): a plain loop of eight nested boxes that tests every column one condition after the other
// and lays the accepted ones into memory, on one thread and on every core, against the engine with
// its cuts on one thread and on every core, and without its cuts on one thread. Three mixes: no condition (every column written);
// positions, an even count with a recovery level, an interval, two ranges of allowed sums, excluded
// sums, remainders with a level, the smallest and the largest gap and three excluded combinations;
// and the tests each column goes through (the longest run of consecutive numbers, the interruptions
// and the symmetric pairs) after an even count and a range of sums.
// Every engine run hashes its records and fails unless the plain loop's hash and count are the same;
// both sides write into memory kept from run to run and hash it outside their timing. A last
// benchmark takes the plain loops and the engine in turns, on one thread and on every core, so that
// the load of a shared machine falls on both alike. At the end the ratios of the fastest iterations of the run are
// printed, on the clock and in processor time. "--smoke" runs each once on a forecast of 16 boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <thread>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/reused_memory_sink.h"
#include "core/byte_sink.h"
#include "core/column_file.h"
#include "expand/sign_games_expansion.h"
#include "expand/expansion_workers.h"
#include "expand/totogol_expansion.h"

namespace {

// The boxes in play: all 32, or for the smoke run 16 of them, half of them even.
const std::vector<int>& Boxes()
{
    static const std::vector<int> all = [] {
        std::vector<int> b;
        for (int n = 1; n <= 32; ++n)
            if (!SmokeRun() || n % 4 == 1 || n % 4 == 2)
                b.push_back(n);
        return b;
    }();
    return all;
}

// C(boxes, 8).
uint32_t AllColumns()
{
    uint64_t c = 1;
    const uint64_t n = Boxes().size();
    for (uint64_t k = 1; k <= 8; ++k)
        c = c * (n - 8 + k) / k;
    return uint32_t(c);
}

// The fastest iteration of each benchmark, for the ratios at the end: its time on the clock and the
// processor time of the thread that ran it (which a loaded machine disturbs less, and which on one
// thread is the whole run).
struct Times {
    double Wall = 0;
    double Cpu = 0;
};

std::map<std::string, Times>& Fastest()
{
    static std::map<std::string, Times> fastest;
    return fastest;
}

void Keep(const std::string& name, const Times& t)
{
    auto [it, added] = Fastest().emplace(name, t);
    if (!added) {
        it->second.Wall = std::min(it->second.Wall, t.Wall);
        it->second.Cpu = std::min(it->second.Cpu, t.Cpu);
    }
}

Times Now()
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9};
}

Times Since(const Times& start)
{
    const Times now = Now();
    return {now.Wall - start.Wall, now.Cpu - start.Cpu};
}

struct Output {
    uint64_t Hash = 0;
    uint32_t Count = 0;
};

// FNV-1a over the bytes of the records.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Add(const uint8_t* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
};

// The mix as the plain loop reads it: what a column of eight ascending boxes must be.
bool PlainMixAccepts(const std::array<int, 8>& n)
{
    int sum = 0, even = 0, low = 0, minGap = 32, maxGap = 0;
    uint32_t set = 0;
    for (size_t i = 0; i < 8; ++i) {
        sum += n[i];
        even += n[i] % 2 == 0;
        low += n[i] <= 16;
        set |= uint32_t(1) << (n[i] - 1);
        if (i > 0) {
            minGap = std::min(minGap, n[i] - n[i - 1]);
            maxGap = std::max(maxGap, n[i] - n[i - 1]);
        }
    }
    int misses = 0;  // of recovery level 1, of which one is allowed
    if (n[0] > 10 || n[7] < 20)
        return false;
    if (even == 2 || even == 6)
        ++misses;
    else if (even < 3 || even > 5)
        return false;
    if (low < 3 || low > 5)
        return false;
    if (!((sum >= 100 && sum <= 150) || (sum >= 160 && sum <= 170)) || sum == 125 || sum == 130)
        return false;
    if (sum % 3 == 0)
        return false;
    if (sum % 9 == 4)
        ++misses;
    if (minGap > 3 || maxGap < 4 || maxGap > 12)
        return false;
    for (uint32_t excluded : {0x3u, 0xC0000000u, (1u << 6) | (1u << 13) | (1u << 20)})
        if ((set & excluded) == excluded)
            return false;
    return misses <= 1;
}

// The third mix: 3..5 even boxes, a sum of 90..174, no run of more than three consecutive numbers,
// at least three gaps wider than one and at most two symmetric pairs (j and 33 - j).
bool PlainColumnTestsAccept(const std::array<int, 8>& n)
{
    int sum = 0, even = 0, run = 1, longest = 1, wide = 0;
    uint32_t set = 0;
    for (size_t i = 0; i < 8; ++i) {
        sum += n[i];
        even += n[i] % 2 == 0;
        set |= uint32_t(1) << (n[i] - 1);
        if (i > 0) {
            run = n[i] - n[i - 1] == 1 ? run + 1 : 1;
            longest = std::max(longest, run);
            wide += n[i] - n[i - 1] > 1;
        }
    }
    if (even < 3 || even > 5 || sum < 90 || sum > 174 || longest > 3 || wide < 3)
        return false;
    int pairs = 0;
    for (int j = 1; j <= 16; ++j)
        pairs += ((set >> (j - 1)) & 1) && ((set >> (32 - j)) & 1);
    return pairs <= 2;
}

bool PlainAccepts(int mix, const std::array<int, 8>& n)
{
    return mix == 0 || (mix == 1 ? PlainMixAccepts(n) : PlainColumnTestsAccept(n));
}

// The record of a column: boxes 1..15, 16..30, 31..32 in three little-endian words.
void Record(const std::array<int, 8>& n, uint8_t* out)
{
    uint16_t w[3] = {0, 0, 0};
    for (int b : n) {
        if (b <= 15)
            w[0] = uint16_t(w[0] | (1u << (b - 1)));
        else if (b <= 30)
            w[1] = uint16_t(w[1] | (1u << (b - 16)));
        else
            w[2] = uint16_t(w[2] | (1u << (b - 31)));
    }
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = uint8_t(w[i] & 0xFF);
        out[2 * i + 1] = uint8_t(w[i] >> 8);
    }
}

// The columns whose first two boxes are those at indexes i0 < i1, in ascending order, the last box
// fastest, from p on; where the next record would go.
uint8_t* PlainBranch(int mix, int i0, int i1, uint8_t* p)
{
    const std::vector<int>& b = Boxes();
    const int m = int(b.size());
    std::array<int, 8> n{};
    for (int i2 = i1 + 1; i2 < m - 5; ++i2)
        for (int i3 = i2 + 1; i3 < m - 4; ++i3)
            for (int i4 = i3 + 1; i4 < m - 3; ++i4)
                for (int i5 = i4 + 1; i5 < m - 2; ++i5)
                    for (int i6 = i5 + 1; i6 < m - 1; ++i6)
                        for (int i7 = i6 + 1; i7 < m; ++i7) {
                            n = {b[size_t(i0)], b[size_t(i1)], b[size_t(i2)], b[size_t(i3)],
                                 b[size_t(i4)], b[size_t(i5)], b[size_t(i6)], b[size_t(i7)]};
                            if (PlainAccepts(mix, n)) {
                                Record(n, p);
                                p += 6;
                            }
                        }
    return p;
}

// The plain loop: every column in ascending order into memory; the columns it accepted.
uint32_t PlainLoop(int mix, std::vector<uint8_t>& out)
{
    uint8_t* p = out.data();
    const int m = int(Boxes().size());
    for (int i0 = 0; i0 < m - 7; ++i0)
        for (int i1 = i0 + 1; i1 < m - 6; ++i1)
            p = PlainBranch(mix, i0, i1, p);
    return uint32_t((p - out.data()) / 6);
}

// The plain parallel loop: the threads take the branches of the first two boxes in turn, each into
// memory of its own kept from run to run, then copy them to their places in out, known once every
// branch is counted.
struct PlainParallel {
    std::vector<std::pair<int, int>> Branches;
    std::vector<std::vector<uint8_t>> Parts;
    std::vector<size_t> Sizes;

    PlainParallel()
    {
        const int m = int(Boxes().size());
        for (int i0 = 0; i0 < m - 7; ++i0)
            for (int i1 = i0 + 1; i1 < m - 6; ++i1) {
                Branches.emplace_back(i0, i1);
                uint64_t c = 1;  // C(m - 1 - i1, 6) columns below the branch
                for (uint64_t k = 1; k <= 6; ++k)
                    c = c * (uint64_t(m - 1 - i1) - 6 + k) / k;
                Parts.emplace_back(size_t(c) * 6 + 8);
            }
        Sizes.resize(Branches.size());
    }

    uint32_t Run(int mix, int threads, std::vector<uint8_t>& out)
    {
        std::atomic<size_t> next{0};
        auto fill = [&] {
            for (size_t t; (t = next.fetch_add(1)) < Branches.size();)
                Sizes[t] = size_t(PlainBranch(mix, Branches[t].first, Branches[t].second, Parts[t].data()) -
                                  Parts[t].data());
        };
        Together(threads, fill);
        std::vector<size_t> at(Branches.size() + 1, 0);
        for (size_t t = 0; t < Branches.size(); ++t)
            at[t + 1] = at[t] + Sizes[t];
        next = 0;
        auto place = [&] {
            for (size_t t; (t = next.fetch_add(1)) < Branches.size();)
                std::memcpy(out.data() + at[t], Parts[t].data(), Sizes[t]);
        };
        Together(threads, place);
        return uint32_t(at.back() / 6);
    }

    template <class Work>
    static void Together(int threads, Work& work)
    {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
    }
};

// The hash and count of the first count records of out, taken outside the timing on both sides.
Output Hashed(const std::vector<uint8_t>& out, uint32_t count)
{
    Hasher h;
    h.Add(out.data(), size_t(count) * 6);
    return {h.h, count};
}

// What the plain loop writes for a mix, made once whichever benchmarks run.
const Output& Reference(int mix)
{
    static Output outputs[3];
    static bool made[3] = {false, false, false};
    if (!made[mix]) {
        std::vector<uint8_t> out(size_t(AllColumns()) * 6);
        outputs[mix] = Hashed(out, PlainLoop(mix, out));
        made[mix] = true;
    }
    return outputs[mix];
}

// The same mix in the engine's compiled tables.
TotogolConditionSetup MixSetup()
{
    TotogolConditionSetup setup;
    TotogolCompiledConditions& c = setup.Compiled;
    auto on = [&](int number) { setup.WorkingStates[size_t(number)] = 1; };
    on(ConditionPositionsTotogol);
    for (int p = 1; p <= 8; ++p) {
        c.PositionMin[size_t(p)] = 1;
        c.PositionMax[size_t(p)] = 32;
    }
    c.PositionMax[1] = 10;
    c.PositionMin[8] = 20;
    on(ConditionEvenOddTotogol);
    c.EvenCountVerdicts = {0, 0, 2, 1, 1, 1, 2, 0, 0};
    on(ConditionIntervalsTotogol);
    c.IntervalCount = 1;
    c.IntervalMin[0] = 1;
    c.IntervalMax[0] = 16;
    c.IntervalMaskLow[0] = 0xFFFF;
    c.IntervalPresenceVerdicts[0] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    on(ConditionAllowedSumsTotogol);
    c.AllowedSums.Count = 2;
    c.AllowedSums.Min = {100, 160};
    c.AllowedSums.Max = {150, 170};
    on(ConditionExcludedSumsTotogol);
    c.ExcludedSumTable[125] = 1;
    c.ExcludedSumTable[130] = 1;
    on(ConditionRemaindersTotogol);
    c.RemainderVerdicts3 = {0, 1, 1};
    c.RemainderVerdicts4 = {1, 1, 1, 1};
    c.RemainderVerdicts9 = {1, 1, 1, 1, 2, 1, 1, 1, 1};
    on(ConditionMinDistanceTotogol);
    c.MinDistance.Count = 1;
    c.MinDistance.Min[0] = 1;
    c.MinDistance.Max[0] = 3;
    on(ConditionMaxDistanceTotogol);
    c.MaxDistance.Count = 1;
    c.MaxDistance.Min[0] = 4;
    c.MaxDistance.Max[0] = 12;
    on(ConditionExcludedCombinationsTotogol);
    c.ExcludedCombinationCount = 3;
    c.ExcludedCombinationLow = {0x3, 0, uint16_t((1u << 6) | (1u << 13))};
    c.ExcludedCombinationHigh = {0, 0xC000, uint16_t(1u << 4)};
    // recovery level 1 at most once, the total free
    auto limits = std::make_shared<LinkLimitTables>();
    limits->RecoveryLevelLimits[1] = {0, 1};
    limits->LevelsInUse = {1};
    limits->RecoveryLevelLimits[37] = {0, 0xFFFF};
    setup.Links.HighestRecoveryLevel = 1;
    setup.Links.Limits = limits;
    return setup;
}

// The third mix in the engine's tables.
TotogolConditionSetup ColumnTestsSetup()
{
    TotogolConditionSetup setup;
    TotogolCompiledConditions& c = setup.Compiled;
    auto on = [&](int number) { setup.WorkingStates[size_t(number)] = 1; };
    on(ConditionEvenOddTotogol);
    c.EvenCountVerdicts = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    on(ConditionAllowedSumsTotogol);
    c.AllowedSums.Count = 1;
    c.AllowedSums.Min[0] = 90;
    c.AllowedSums.Max[0] = 174;
    on(ConditionConsecutiveNumbersTotogol);
    c.ConsecutiveRunVerdicts = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    on(ConditionInterruptionsTotogol);
    c.GapCountVerdicts = {0, 0, 0, 1, 1, 1, 1, 1, 0, 0};
    c.GapRunVerdicts.fill(1);
    on(ConditionSymmetriesTotogol);
    c.SymmetricPairVerdicts = {1, 1, 1, 0, 0, 0};
    c.SymmetricRunVerdicts.fill(1);
    return setup;
}

TotogolExpansionJob Job(int mix, int threads, bool cuts)
{
    TotogolExpansionJob job;
    if (mix == 1)
        job.Conditions = MixSetup();
    else if (mix == 2)
        job.Conditions = ColumnTestsSetup();
    for (int b : Boxes())
        job.Matches.push_back(uint8_t(b));
    job.ForecastColumnCount = int32_t(AllColumns());
    job.CostPerColumn = 800;
    job.Cuts = cuts;
    job.Threads = threads;
    return job;
}

void BM_PlainLoop(benchmark::State& st)
{
    const int mix = int(st.range(0));
    std::vector<uint8_t> out(size_t(AllColumns()) * 6);
    uint32_t count = 0;
    for (auto _ : st) {
        const Times start = Now();
        count = PlainLoop(mix, out);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
        Keep("plain/" + std::to_string(mix), Since(start));
    }
    const Output o = Hashed(out, count);
    const Output& reference = Reference(mix);
    if (o.Hash != reference.Hash || o.Count != reference.Count)
        st.SkipWithError("the plain loop's records differ from run to run");
    st.counters["accepted"] = o.Count;
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainParallelLoop(benchmark::State& st)
{
    const int mix = int(st.range(0));
    const int threads = ExpansionThreadCount(0);
    std::vector<uint8_t> out(size_t(AllColumns()) * 6);
    PlainParallel plain;
    uint32_t count = 0;
    for (auto _ : st) {
        const Times start = Now();
        count = plain.Run(mix, threads, out);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
        const Times taken = Since(start);
        st.SetIterationTime(taken.Wall);
        Keep("plain parallel/" + std::to_string(mix), taken);
    }
    const Output o = Hashed(out, count);
    const Output& reference = Reference(mix);
    if (o.Hash != reference.Hash || o.Count != reference.Count)
        st.SkipWithError("the plain parallel loop's records differ from the plain loop's");
    st.counters["threads"] = threads;
}

std::string EngineName(int mix, int threads, bool cuts)
{
    return "engine/" + std::to_string(mix) + "/" + std::to_string(threads) + "/" + std::to_string(cuts);
}

// Arg 0: the mix; arg 1: the threads (0 every core); arg 2: the cuts.
// One run of the engine into output, timed from the making of its file to the trailer; the hash of
// what it wrote and the columns it accepted.
Output EngineRun(int mix, int threads, bool cuts, std::vector<uint8_t>& output, Times& taken)
{
    const TotogolExpansionJob job = Job(mix, threads, cuts);
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Totogol, OptionWriteColumnFile | OptionProgress, 0, false);
    auto sink = std::make_unique<ReusedMemorySink>(output);
    ReusedMemorySink* bytes = sink.get();
    const Times start = Now();
    ColumnFileWriter writer(std::move(sink), ColumnRecordSizeTotogol, StopRunOnWriteFailure(state));
    ExpandTotogol(job, state, TotogolOutputs{&writer, nullptr, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 15);
    taken = Since(start);
    Hasher h;
    h.Add(output.data(), size_t(bytes->BytesWritten()) - ColumnFileTrailerSize);
    return {h.h, state.Counters.AcceptedColumnCount};
}

// Arg 0: the mix; arg 1: the threads (0 every core); arg 2: the cuts.
void BM_Engine(benchmark::State& st)
{
    const int mix = int(st.range(0));
    const int threads = int(st.range(1));
    const bool cuts = st.range(2) != 0;
    std::vector<uint8_t> output(size_t(AllColumns()) * 6 + 6);
    Output o;
    for (auto _ : st) {
        Times taken;
        o = EngineRun(mix, threads, cuts, output, taken);
        st.SetIterationTime(taken.Wall);
        Keep(EngineName(mix, threads, cuts), taken);
    }
    const Output& reference = Reference(mix);
    if (o.Hash != reference.Hash || o.Count != reference.Count)
        st.SkipWithError("the engine's records differ from the plain loop's");
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["accepted"] = o.Count;
}

// The plain loop and the engine taken in turns, so that what the other users of a shared machine do
// falls on both alike; arg 0: the mix, arg 1: the threads (1, or 0 for every core and the plain
// parallel loop).
void BM_InTurns(benchmark::State& st)
{
    const int mix = int(st.range(0));
    const int threads = int(st.range(1));
    std::vector<uint8_t> plainOut(size_t(AllColumns()) * 6);
    std::vector<uint8_t> output(size_t(AllColumns()) * 6 + 6);
    PlainParallel parallel;
    const std::string name = std::to_string(mix) + "/" + std::to_string(threads);
    Output o;
    for (auto _ : st) {
        const Times start = Now();
        const uint32_t count = threads == 1 ? PlainLoop(mix, plainOut) : parallel.Run(mix, ExpansionThreadCount(0), plainOut);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
        const Times plain = Since(start);
        Keep("turns/plain/" + name, plain);
        Times engine;
        o = EngineRun(mix, threads, true, output, engine);
        Keep("turns/engine/" + name, engine);
        st.SetIterationTime(plain.Wall + engine.Wall);
    }
    const Output& reference = Reference(mix);
    if (o.Hash != reference.Hash || o.Count != reference.Count)
        st.SkipWithError("the engine's records differ from the plain loop's");
}

// How many times faster a is than b, on the clock and, when a runs on one thread, in processor time.
void Ratio(const char* what, const std::string& a, const std::string& b, bool oneThread)
{
    const auto& f = Fastest();
    if (!f.count(a) || !f.count(b) || f.at(a).Wall <= 0 || f.at(a).Cpu <= 0)
        return;
    std::printf("  %-52s %7.2f", what, f.at(b).Wall / f.at(a).Wall);
    if (oneThread)
        std::printf(" %7.2f", f.at(b).Cpu / f.at(a).Cpu);
    std::printf("\n");
}

void PrintRatios()
{
    if (Fastest().empty())
        return;
    std::printf("\nHow many times faster than the plain loop (fastest iterations of this run, %u columns),\n"
                "on the clock and in processor time:\n",
                AllColumns());
    static const char* const names[] = {"no condition", "the mix of conditions", "the tests of each column"};
    for (int mix = 0; mix <= 2; ++mix) {
        std::printf(" %s (%u accepted)\n", names[mix], Reference(mix).Count);
        const std::string plain = "plain/" + std::to_string(mix);
        Ratio("engine with its cuts on 1 thread", EngineName(mix, 1, true), plain, true);
        Ratio(("engine with its cuts on all " + std::to_string(ExpansionThreadCount(0)) + " threads").c_str(),
              EngineName(mix, 0, true), plain, false);
        Ratio("engine without its cuts on 1 thread", EngineName(mix, 1, false), plain, true);
        Ratio(("engine with its cuts on all threads against the plain parallel loop"),
              EngineName(mix, 0, true), "plain parallel/" + std::to_string(mix), false);
        Ratio("engine with its cuts on 1 thread, in turns with the plain loop", "turns/engine/" + std::to_string(mix) + "/1",
              "turns/plain/" + std::to_string(mix) + "/1", true);
        Ratio("engine with its cuts on all threads, in turns with the plain parallel loop",
              "turns/engine/" + std::to_string(mix) + "/0", "turns/plain/" + std::to_string(mix) + "/0", false);
    }
}

BENCHMARK(BM_PlainLoop)->ArgNames({"mix"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainParallelLoop)->ArgNames({"mix"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Engine)
    ->ArgNames({"mix", "threads", "cuts"})
    ->Args({0, 1, 1})
    ->Args({0, 0, 1})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({1, 0, 1})
    ->Args({2, 1, 0})
    ->Args({2, 1, 1})
    ->Args({2, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_InTurns)->ArgNames({"mix", "threads"})->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
