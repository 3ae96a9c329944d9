// How fast the sign games' expansion runs the full 3^13 Totocalcio forecast (1,594,323 columns)
// against plain loops of this file's own, which share no code with the program: a straightforward
// one (every column built from its signs and counted bit by bit) and a tight one (counts kept per
// part and added in the pair loop). Three sets of conditions: none; presences 1 in 4..7 and X in
// 2..5; presences on two Links with recovery levels and derived formulas, with six CPD orderings.
// Every run of every benchmark hashes the records it wrote and fails on a difference from the
// straightforward loop's; at the end the ratios of one run are printed. "--smoke" runs each benchmark
// once on a forecast of 19,683 columns.
// With the column file on disk (presences): the engine against a plain parallel loop that writes the
// same file, each chunk's records at their offset once the counts before them are known, on 1, 8
// and all allowed CPUs, and the file's bytes written alone (what no loop can go below, as the file
// system takes one write to a file at a time); every file is read back and checked, trailer included.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
#include "bench/reused_memory_sink.h"
#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "expand/expansion_runner.h"
#include "expand/sign_games_expansion.h"
#include "tests/expand/two_links_three_levels.h"

namespace {

// The forecast's rows: every sign on every match, or for the smoke run on matches 1..9 only.
int VaryingMatches()
{
    return SmokeRun() ? 9 : 13;
}

// ---- The plain side: nothing of the program below, down to "The engine". ----

uint64_t Fnv1a(const uint8_t* bytes, size_t n)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

enum Scenario : int { NoCondition = 0, PresencesOnly = 1, LinkedConditions = 2 };
const char* const ScenarioNames[] = {"none", "presences", "linked"};

int Compare(int a, int b)
{
    return a < b ? 0 : a == b ? 1 : 2;
}

// The conditions of a scenario from a column's counts of 1s, Xs and 2s, written out from their
// description: the plain loops' own judgement.
inline bool PlainAccepts(int scenario, int c1, int cX, int c2)
{
    if (scenario == NoCondition)
        return true;
    if (scenario == PresencesOnly)
        return c1 >= 4 && c1 <= 7 && cX >= 2 && cX <= 5;
    // 9-3-1 holds as it is and 10-2-1 with a miss of level B; otherwise the 2s must be 1..6 (5 a
    // miss of B), the Xs count on Link 2 (held when 2..7) with their number as points, the 1s on
    // Link 1 (held when 3..9, 3 a miss of A), which allows no miss.
    int missA = 0, missB = 0, missC = 0, held1 = 0, points2 = 0;
    if (c1 == 9 && cX == 3 && c2 == 1) {
    } else if (c1 == 10 && cX == 2 && c2 == 1) {
        ++missB;
    } else {
        if (c2 < 1 || c2 > 6)
            return false;
        missB += c2 == 5;
        points2 += cX;
        if (c1 < 3 || c1 > 9)
            return false;
        ++held1;
        missA += c1 == 3;
    }
    // The orderings allowed: 1<X, 1>2, X>2; 1=X, 1>2, X>2 (a miss of C); 1>X with 1>2 and X<2,
    // X=2 or X>2; 1=X, 1>2, X<2.
    const int order = 9 * Compare(c1, cX) + 3 * Compare(c1, c2) + Compare(cX, c2);
    if (order != 8 && order != 17 && order != 18 && order != 24 && order != 25 && order != 26)
        return false;
    missC += order == 18;
    // Link 1 must have its row held; Link 2's points 2..6; each level at most once, once in all.
    return held1 == 1 && points2 >= 2 && points2 <= 6 && missA <= 1 && missB <= 1 && missC <= 1 &&
           missA + missB + missC <= 1;
}

struct PlainResult {
    uint64_t Hash = 0;
    uint32_t Count = 0;
};

// The straightforward loop: the columns counted in base 3, match 1 slowest, signs 1, X, 2; each
// column's masks built from its digits and counted bit by bit.
PlainResult StraightforwardLoop(int scenario, std::vector<uint8_t>& out)
{
    const int varying = VaryingMatches();
    uint32_t total = 1;
    for (int m = 0; m < varying; ++m)
        total *= 3;
    uint8_t* p = out.data();
    int digit[13] = {};
    for (uint32_t c = 0; c < total; ++c) {
        unsigned masks[3] = {0, 0, 0};
        for (int m = 0; m < 13; ++m)
            masks[m < varying ? digit[m] : 0] |= 1u << m;
        const int c1 = std::popcount(masks[0]), cX = std::popcount(masks[1]), c2 = std::popcount(masks[2]);
        if (PlainAccepts(scenario, c1, cX, c2)) {
            for (unsigned m : masks) {
                *p++ = uint8_t(m & 0xFF);
                *p++ = uint8_t(m >> 8);
            }
        }
        for (int m = varying - 1; m >= 0 && ++digit[m] == 3; --m)
            digit[m] = 0;
    }
    return {Fnv1a(out.data(), size_t(p - out.data())), uint32_t((p - out.data()) / 6)};
}

uint32_t ColumnCount()
{
    uint32_t total = 1;
    for (int m = 0; m < VaryingMatches(); ++m)
        total *= 3;
    return total;
}

// What every benchmark of a scenario must write, from the straightforward loop, worked out once.
const PlainResult& Expected(int scenario)
{
    static std::map<int, PlainResult> results;
    auto it = results.find(scenario);
    if (it == results.end()) {
        std::vector<uint8_t> out(size_t(ColumnCount()) * 6);
        it = results.emplace(scenario, StraightforwardLoop(scenario, out)).first;
    }
    return it->second;
}

// A part of the tight loop: its bytes of the three masks and its counts.
struct PlainPart {
    uint8_t Bytes[3];
    uint8_t Counts[3];
};

std::vector<PlainPart> PlainParts(int first, int count, int varying)
{
    std::vector<PlainPart> parts{PlainPart{{0, 0, 0}, {0, 0, 0}}};
    for (int m = first; m < first + count; ++m) {
        std::vector<PlainPart> next;
        for (const PlainPart& p : parts)
            for (int s = 0; s < (m < varying ? 3 : 1); ++s) {
                PlainPart e = p;
                e.Bytes[s] = uint8_t(e.Bytes[s] | (1u << (m - first)));
                ++e.Counts[s];
                next.push_back(e);
            }
        parts = std::move(next);
    }
    return parts;
}

// The tight loop: the counts of the two parts added, the conditions judged, the record laid down.
uint8_t* TightLoop(int scenario, const std::vector<PlainPart>& first, const std::vector<PlainPart>& second,
                   uint8_t* p)
{
    for (const PlainPart& f : first)
        for (const PlainPart& s : second) {
            if (!PlainAccepts(scenario, f.Counts[0] + s.Counts[0], f.Counts[1] + s.Counts[1],
                              f.Counts[2] + s.Counts[2]))
                continue;
            p[0] = f.Bytes[0];
            p[1] = s.Bytes[0];
            p[2] = f.Bytes[1];
            p[3] = s.Bytes[1];
            p[4] = f.Bytes[2];
            p[5] = s.Bytes[2];
            p += 6;
        }
    return p;
}

// The threads of "all CPUs": VELMAR_THREADS when set, else the CPUs this process may run on.
int PlainAllThreads()
{
    if (const char* set = std::getenv("VELMAR_THREADS"); set && std::atoi(set) > 0)
        return std::atoi(set);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return CPU_COUNT(&cpus);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The plain parallel loop with its file: the first parts cut into chunks that the threads take in
// turn, each chunk's records made into a buffer of its own by the tight loop; once every chunk is
// made, and so every chunk's offset known, the threads write the chunks at their offsets with pwrite,
// then the trailer (the count and 13) follows the last. Returns the records written, or UINT32_MAX
// when a write failed.
uint32_t PlainParallelToFile(int scenario, const std::vector<PlainPart>& first, const std::vector<PlainPart>& second,
                             int threads, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return UINT32_MAX;
    const size_t perChunk = std::max<size_t>(1, 32768 / second.size());
    const size_t chunks = (first.size() + perChunk - 1) / perChunk;
    std::vector<std::unique_ptr<uint8_t[]>> records(chunks);
    std::vector<size_t> sizes(chunks), offsets(chunks + 1, 0);
    std::atomic<size_t> next{0}, nextWrite{0};
    std::atomic<bool> failed{false};
    std::barrier made(threads, [&]() noexcept {
        for (size_t c = 0; c < chunks; ++c)
            offsets[c + 1] = offsets[c] + sizes[c];
    });
    auto work = [&] {
        for (size_t c; (c = next.fetch_add(1)) < chunks;) {
            const std::vector<PlainPart> mine(first.begin() + ptrdiff_t(c * perChunk),
                                              first.begin() + ptrdiff_t(std::min(first.size(), (c + 1) * perChunk)));
            records[c].reset(new uint8_t[mine.size() * second.size() * 6]);
            sizes[c] = size_t(TightLoop(scenario, mine, second, records[c].get()) - records[c].get());
        }
        made.arrive_and_wait();
        for (size_t c; (c = nextWrite.fetch_add(1)) < chunks;)
            if (::pwrite(fd, records[c].get(), sizes[c], off_t(offsets[c])) != ssize_t(sizes[c]))
                failed = true;
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    const size_t end = offsets[chunks];
    const uint32_t count = uint32_t(end / 6);
    const uint8_t trailer[6] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24), 13, 0};
    if (::pwrite(fd, trailer, 6, off_t(end)) != 6)
        failed = true;
    if (::close(fd) != 0)
        failed = true;
    return failed ? UINT32_MAX : count;
}

// Whether records are those of the straightforward loop; a benchmark that wrote others fails.
bool Same(int scenario, const uint8_t* records, size_t bytes)
{
    const PlainResult& expected = Expected(scenario);
    return bytes == size_t(expected.Count) * 6 && Fnv1a(records, bytes) == expected.Hash;
}

bool Check(benchmark::State& st, bool same)
{
    if (!same)
        st.SkipWithError("the records differ from the straightforward loop's");
    return same;
}

void BM_StraightforwardLoop(benchmark::State& st)
{
    const int scenario = int(st.range(0));
    std::vector<uint8_t> out(size_t(ColumnCount()) * 6);
    for (auto _ : st) {
        const double start = Now();
        const PlainResult r = StraightforwardLoop(scenario, out);
        benchmark::ClobberMemory();
        Keep(std::string("plain/") + ScenarioNames[scenario], Now() - start);
        st.PauseTiming();
        const bool same = Check(st, Same(scenario, out.data(), size_t(r.Count) * 6));
        st.ResumeTiming();
        if (!same)
            break;
    }
    st.counters["accepted"] = Expected(scenario).Count;
}

void BM_TightLoop(benchmark::State& st)
{
    const int scenario = int(st.range(0));
    const std::vector<PlainPart> first = PlainParts(0, 8, VaryingMatches());
    const std::vector<PlainPart> second = PlainParts(8, 5, VaryingMatches());
    std::vector<uint8_t> out(size_t(ColumnCount()) * 6);
    for (auto _ : st) {
        const double start = Now();
        const uint8_t* end = TightLoop(scenario, first, second, out.data());
        benchmark::ClobberMemory();
        Keep(std::string("tight/") + ScenarioNames[scenario], Now() - start);
        st.PauseTiming();
        const bool same = Check(st, Same(scenario, out.data(), size_t(end - out.data())));
        st.ResumeTiming();
        if (!same)
            break;
    }
    st.counters["accepted"] = Expected(scenario).Count;
}

// ---- The engine. ----

// The forecast's texts compiled by the program into its part lists.
struct ProgramParts {
    ForecastTables1X2 Tables;
    std::vector<PartColumnEntry> First = std::vector<PartColumnEntry>(FirstPartColumnsMax);
    std::vector<PartColumnEntry> Second = std::vector<PartColumnEntry>(SecondPartColumnsMax);
};

const SignPatternTables& PatternTables()
{
    static SignPatternTables tables;
    static bool built = false;
    if (!built) {
        FillFixedSignTables(tables);
        FillPatternTables13(tables);
        built = true;
    }
    return tables;
}

TForecast1X2Condition Forecast()
{
    TForecast1X2Condition forecast;
    for (int m = 0; m < 13; ++m)
        forecast.Rows[size_t(m)] = m < VaryingMatches() ? "1X2" : "1";
    return forecast;
}

const ProgramParts& CompiledForecast()
{
    static ProgramParts parts;
    static bool compiled = false;
    if (!compiled) {
        PrepareForecast1X2(Forecast(), TGame::Totocalcio, {}, SignMasks{},
                           ForecastTargets1X2{parts.Tables, parts.First, parts.Second, PatternTables()});
        compiled = true;
    }
    return parts;
}

// The scenario's conditions as the program compiles them from the dialogs' records, and the Links'
// working copies.
LinkWorkingCopies CompileConditions(int scenario)
{
    TPresences1X2Condition presences;
    if (scenario == PresencesOnly) {
        presences.Rows[0] = {"4567", "", ""};
        presences.Rows[1] = {"2345", "", ""};
    } else {
        presences.Rows[0] = {"3456789", "A", "1"};
        presences.Rows[1] = {"234567", "", "2"};
        presences.Rows[2] = {"123456", "    B", ""};
        presences.Formulas[0] = {"931", ""};
        presences.Formulas[1] = {"A21", "B"};
    }
    CompiledPresences1X2() = CompilePresences1X2(presences, 13, nullptr).Compiled;
    TCPDFormula1X2Condition cpd;
    for (int formula : {5, 7, 8, 10, 11, 12})
        cpd.Chosen |= uint16_t(1u << (formula - 1));
    cpd.Levels[7].assign(1, 'C');
    uint16_t state = 0;
    CompiledCPDFormula1X2() = CompileCPDFormula1X2(cpd, 13, state);
    if (scenario != LinkedConditions)
        return {};
    return TwoLinksThreeLevels(1);
}

SignGamesExpansionJob EngineJob(int scenario, int threads)
{
    const LinkWorkingCopies links = CompileConditions(scenario);
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    if (scenario != NoCondition)
        states[ConditionPresences1X2] = 1;
    if (scenario == LinkedConditions)
        states[ConditionCPDFormula1X2] = 1;
    const ProgramParts& parts = CompiledForecast();
    SignGamesExpansionJob job = SignGamesJobFromForecast(
        parts.Tables, parts.First, parts.Second,
        MakeSignConditionSetup(TGame::Totocalcio, states, OptionWriteColumnFile | OptionProgress, links), 1000);
    job.Conditions.Tests[ConditionPresences1X2] = TestPresences1X2;
    job.Conditions.Tests[ConditionCPDFormula1X2] = TestCPDFormula1X2;
    job.Conditions.FirstPartTests[ConditionPresences1X2] = TestPresencesPart1X2;
    job.Conditions.SecondPartTests[ConditionPresences1X2] = TestPresencesPart1X2;
    job.Threads = threads;
    return job;
}

// A run's state as the engine's benchmarks start it: the file written, the progress on.
void StartRunState(ExpansionRunState& state)
{
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    state.Switches.ProgressDisplayOn = true;
}

std::string EngineName(int scenario, int threads)
{
    return std::string("engine/") + ScenarioNames[scenario] + "/" + (threads == 0 ? "all" : std::to_string(threads));
}

// The engine writing a memory column file: arg 0 the scenario, arg 1 the threads (0 the allowed CPUs).
void BM_Engine(benchmark::State& st)
{
    const int scenario = int(st.range(0));
    const int threads = int(st.range(1));
    const SignGamesExpansionJob prepared = EngineJob(scenario, threads);
    std::vector<uint8_t> output(size_t(ColumnCount()) * 6 + 6);
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job = prepared;
        ExpansionRunState state;
        StartRunState(state);
        auto sink = std::make_unique<ReusedMemorySink>(output);
        ReusedMemorySink* memory = sink.get();
        ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
        st.ResumeTiming();
        const double start = Now();
        ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
        const bool written = writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        Keep(EngineName(scenario, threads), Now() - start);
        st.PauseTiming();
        const size_t bytes = memory->BytesWritten();
        const bool same = Check(st, written && bytes >= 6 && Same(scenario, output.data(), bytes - 6) &&
                                        state.Counters.AcceptedColumnCount == Expected(scenario).Count);
        st.ResumeTiming();
        if (!same)
            break;
    }
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["accepted"] = Expected(scenario).Count;
}

std::string TemporaryColumnFile(const std::string& side = "engine")
{
    return (std::filesystem::temp_directory_path() / ("velmar-bench-" + side + "-" + std::to_string(::getpid()) + ".SCH"))
        .string();
}

// Whether the file at path is the scenario's column file: the straightforward loop's records and
// a trailer of their count and 13.
bool SameFile(int scenario, const std::string& path)
{
    std::vector<uint8_t> bytes(size_t(ColumnCount()) * 6 + 7);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes.resize(f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0);
    if (f)
        std::fclose(f);
    const uint32_t count = Expected(scenario).Count;
    const uint8_t trailer[6] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24), 13, 0};
    return bytes.size() >= 6 && Same(scenario, bytes.data(), bytes.size() - 6) &&
           std::memcmp(bytes.data() + bytes.size() - 6, trailer, 6) == 0;
}

std::string ToFileName(const char* side, int threads)
{
    return std::string(side) + "/file/" + (threads == 0 ? "all" : std::to_string(threads));
}

// The plain parallel loop writing its column file on disk: arg 0 the threads (0 the allowed CPUs).
void BM_PlainParallelToFile(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const std::vector<PlainPart> first = PlainParts(0, 8, VaryingMatches());
    const std::vector<PlainPart> second = PlainParts(8, 5, VaryingMatches());
    const std::string path = TemporaryColumnFile("plain");
    for (auto _ : st) {
        st.PauseTiming();
        std::remove(path.c_str());
        st.ResumeTiming();
        const double start = Now();
        const uint32_t count =
            PlainParallelToFile(PresencesOnly, first, second, threads == 0 ? PlainAllThreads() : threads, path);
        Keep(ToFileName("plain", threads), Now() - start);
        st.PauseTiming();
        const bool same = Check(st, count == Expected(PresencesOnly).Count && SameFile(PresencesOnly, path));
        st.ResumeTiming();
        if (!same)
            break;
    }
    std::remove(path.c_str());
    st.counters["threads"] = threads == 0 ? PlainAllThreads() : threads;
}

// The floor of both: the file's bytes, made beforehand, in one pwrite to a new file and closed.
void BM_WriteAlone(benchmark::State& st)
{
    std::vector<uint8_t> bytes(size_t(ColumnCount()) * 6);
    const std::vector<PlainPart> first = PlainParts(0, 8, VaryingMatches());
    const std::vector<PlainPart> second = PlainParts(8, 5, VaryingMatches());
    bytes.resize(size_t(TightLoop(PresencesOnly, first, second, bytes.data()) - bytes.data()));
    const uint32_t count = uint32_t(bytes.size() / 6);
    const uint8_t trailer[6] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24), 13, 0};
    bytes.insert(bytes.end(), trailer, trailer + 6);
    const std::string path = TemporaryColumnFile("write");
    for (auto _ : st) {
        st.PauseTiming();
        std::remove(path.c_str());
        st.ResumeTiming();
        const double start = Now();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
        const bool closed = fd >= 0 && ::close(fd) == 0;
        Keep("write alone", Now() - start);
        st.PauseTiming();
        const bool same = Check(st, written && closed && SameFile(PresencesOnly, path));
        st.ResumeTiming();
        if (!same)
            break;
    }
    std::remove(path.c_str());
}

// The engine writing the same file as the program does (the safe save through a temporary file,
// renamed at the end; no fsync, as on the plain side), progress on: arg 0 the threads. On both sides
// the file of the iteration before is removed first, untimed: replacing a file makes the file system
// start writing the new one out at once, which would time the disk rather than the loops.
void BM_EngineToFile(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const SignGamesExpansionJob prepared = EngineJob(PresencesOnly, threads);
    const std::string path = TemporaryColumnFile();
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job = prepared;
        ExpansionRunState state;
        StartRunState(state);
        std::remove(path.c_str());
        st.ResumeTiming();
        const double start = Now();
        std::unique_ptr<TFileSink> sink = TFileSink::Create(path, false);
        if (!sink) {
            st.SkipWithError("the column file cannot be created");
            break;
        }
        ColumnFileWriter writer(std::move(sink), ColumnRecordSize1X2, StopRunOnWriteFailure(state));
        ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
        const bool written = writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        Keep(ToFileName("engine", threads), Now() - start);
        st.PauseTiming();
        const bool same = Check(st, written && SameFile(PresencesOnly, path));
        st.ResumeTiming();
        if (!same)
            break;
    }
    std::remove(path.c_str());
    st.counters["threads"] = ExpansionThreadCount(threads);
}

// The run as the program makes it: the thirteen rows typed and compiled, the job of the compiled
// forecast, the driver on the runner's thread with the progress display on, the column file (arg 1:
// 0 in memory, 1 on disk, no fsync) and its trailer. Arg 0: the threads (0 the allowed CPUs).
void BM_ForecastRun(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const bool toFile = st.range(1) != 0;
    const std::string path = TemporaryColumnFile();
    std::vector<PartColumnEntry> first(FirstPartColumnsMax), second(SecondPartColumnsMax);
    for (auto _ : st) {
        ForecastTables1X2 compiled;
        const ForecastPrepareResult prepared = PrepareForecast1X2(
            Forecast(), TGame::Totocalcio, {}, SignMasks{}, ForecastTargets1X2{compiled, first, second, PatternTables()});
        const uint16_t options = OptionWriteColumnFile | OptionProgress;
        SignGamesExpansionJob job = SignGamesJobFromForecast(
            compiled, first, second, MakeSignConditionSetup(TGame::Totocalcio, {}, options), 1000);
        job.Threads = threads;
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches = RunSwitchesForOptions(TGame::Totocalcio, options, 0, false);
        std::unique_ptr<TByteSink> sink;
        TMemorySink* memory = nullptr;
        if (toFile) {
            sink = TFileSink::Create(path, false);
        } else {
            auto m = std::make_unique<TMemorySink>();
            m->Reserve(size_t(ColumnCount()) * 6 + 6);
            memory = m.get();
            sink = std::move(m);
        }
        ColumnFileWriter writer(std::move(sink), ColumnRecordSize1X2, StopRunOnWriteFailure(state));
        ExpansionRunner runner(state);
        runner.Start([&](ExpansionRunState& s) { ExpandSignGames(job, s, SignGamesOutputs{&writer, nullptr, nullptr}); });
        runner.Wait();
        const bool written = prepared.Accepted && writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        st.PauseTiming();
        std::vector<uint8_t> bytes;
        if (memory) {
            bytes = memory->Bytes();
        } else {
            std::FILE* f = std::fopen(path.c_str(), "rb");
            bytes.resize(size_t(ColumnCount()) * 6 + 6);
            bytes.resize(f ? std::fread(bytes.data(), 1, bytes.size() + 1, f) : 0);
            if (f)
                std::fclose(f);
        }
        const bool same = Check(st, written && bytes.size() >= 6 && Same(NoCondition, bytes.data(), bytes.size() - 6));
        st.ResumeTiming();
        if (!same)
            break;
    }
    std::remove(path.c_str());
    st.counters["threads"] = ExpansionThreadCount(threads);
}

void Ratio(const char* what, const std::string& a, const std::string& b)
{
    const auto& f = Fastest();
    if (f.count(a) && f.count(b) && f.at(b) > 0)
        std::printf("  %-58s %6.2f\n", what, f.at(a) / f.at(b));
}

void PrintRatios()
{
    if (Fastest().empty())
        return;
    std::printf("\nRatios of the fastest iterations of this run:\n");
    for (int s = 0; s < 3; ++s) {
        const std::string name = ScenarioNames[s];
        std::printf(" %s (%u accepted of %u)\n", name.c_str(), Expected(s).Count, ColumnCount());
        Ratio("engine on 1 thread / tight plain loop", EngineName(s, 1), "tight/" + name);
        Ratio("engine on 1 thread / straightforward plain loop", EngineName(s, 1), "plain/" + name);
        Ratio("engine on 1 thread / on 8 threads (times faster)", EngineName(s, 1), EngineName(s, 8));
        Ratio("engine on all allowed CPUs / tight plain loop", EngineName(s, 0), "tight/" + name);
    }
    std::printf(" presences, with the column file on disk\n");
    for (int threads : {1, 8, 0}) {
        const std::string on = threads == 0 ? "all allowed CPUs" : std::to_string(threads) + " thread(s)";
        Ratio(("engine / plain parallel loop, on " + on).c_str(), ToFileName("engine", threads),
              ToFileName("plain", threads));
    }
    Ratio("engine on 1 thread / on 8 threads (times faster)", ToFileName("engine", 1), ToFileName("engine", 8));
    Ratio("plain loop on 1 thread / on 8 threads (times faster)", ToFileName("plain", 1), ToFileName("plain", 8));
    Ratio("the file's bytes written alone / engine on 1 thread", "write alone", ToFileName("engine", 1));
    Ratio("the file's bytes written alone / engine on 8 threads", "write alone", ToFileName("engine", 8));
}

void Register()
{
    for (int s = 0; s < 3; ++s) {
        benchmark::RegisterBenchmark((std::string("BM_StraightforwardLoop/") + ScenarioNames[s]).c_str(),
                                     BM_StraightforwardLoop)
            ->Arg(s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_TightLoop/") + ScenarioNames[s]).c_str(), BM_TightLoop)
            ->Arg(s)
            ->Unit(benchmark::kMillisecond);
        auto* engine = benchmark::RegisterBenchmark((std::string("BM_Engine/") + ScenarioNames[s]).c_str(), BM_Engine);
        for (int threads : {1, 2, 4, 8, 0})
            engine->Args({s, threads});
        engine->ArgNames({"scenario", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RegisterBenchmark("BM_ForecastRun", BM_ForecastRun)
        ->ArgNames({"threads", "file"})
        ->Args({1, 0})
        ->Args({0, 0})
        ->Args({1, 1})
        ->Args({0, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_WriteAlone", BM_WriteAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Each thread count's two sides one after the other, so that they meet the same load.
    for (int threads : {1, 8, 0})
        for (auto [name, run] : {std::pair<const char*, void (*)(benchmark::State&)>{"BM_PlainParallelToFile",
                                                                                  BM_PlainParallelToFile},
                                 {"BM_EngineToFile", BM_EngineToFile}})
            benchmark::RegisterBenchmark(name, run)->ArgName("threads")->Arg(threads)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register, PrintRatios);
}
