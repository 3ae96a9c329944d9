// How fast the number games' expansion goes through every combination of six of the 90 numbers
// (C(90, 6) = 622,614,630 Enalotto columns) with three conditions: three even numbers, a sum of 250 to
// 290 and no two numbers closer than three (about 4 % of the combinations pass); and once more with a
// fourth, the remainder of the sum by 3, which the engine's cuts do not decide. A plain loop of its own
// (six nested loops with the same tests written out) on one thread and on every core against the
// engine on one thread and on every core; every run hashes the accepted records in order (the
// engine's file, written to memory, after its timing) and fails when the engine's hash differs from
// the plain loop's; at the end the ratios of the run are printed.
// And how soon a stop asked while the engine runs is answered. "--smoke" runs each once on the
// combinations of six of the numbers 1..30, with the sums scaled to them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/reused_memory_sink.h"
#include "core/column_file.h"
#include "expand/expansion_runner.h"
#include "expand/expansion_workers.h"
#include "expand/number_games_expansion.h"
#include "expand/sign_games_expansion.h"

namespace {

constexpr int EvenAllowed = 3;
constexpr int MinDistanceLow = 3;  // no two numbers closer than three

// The highest number in play and the sums allowed: 1..90 and 250..290, or 1..30 and 80..100 in the
// smoke run.
int Highest()
{
    return SmokeRun() ? 30 : 90;
}
int SumLow()
{
    return SmokeRun() ? 80 : 250;
}
int SumHigh()
{
    return SmokeRun() ? 100 : 290;
}
uint32_t Combinations()
{
    return SmokeRun() ? 593775u : 622614630u;
}
constexpr uint64_t HashBase = 0x100000001B3ull;

// The order-dependent hash of a sequence of records: H = H * B + f(record), so that the hashes of two
// pieces join as H(a) * B^|b| + H(b).
struct OrderedHash {
    uint64_t Hash = 0;
    uint64_t Count = 0;
    static uint64_t Of(const uint8_t* record)
    {
        uint64_t lo = 0;
        uint32_t hi = 0;
        std::memcpy(&lo, record, 8);
        std::memcpy(&hi, record + 8, 4);
        uint64_t h = (lo ^ (uint64_t(hi) << 29) ^ hi) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 31);
    }
    void Add(const uint8_t* record)
    {
        Hash = Hash * HashBase + Of(record);
        ++Count;
    }
    void Append(const OrderedHash& b)
    {
        uint64_t p = 1, base = HashBase;
        for (uint64_t n = b.Count; n; n >>= 1, base *= base)
            if (n & 1)
                p *= base;
        Hash = Hash * p + b.Hash;
        Count += b.Count;
    }
};

// The plain loop's own record: number n in bit (n-1) mod 15 of word (n-1) div 15, little-endian.
inline void PlainRecord(const int* x, uint8_t* out)
{
    uint16_t w[6] = {};
    for (int i = 0; i < 6; ++i)
        w[(x[i] - 1) / 15] = uint16_t(w[(x[i] - 1) / 15] | (1u << ((x[i] - 1) % 15)));
    for (int i = 0; i < 6; ++i) {
        out[2 * i] = uint8_t(w[i]);
        out[2 * i + 1] = uint8_t(w[i] >> 8);
    }
}

// Every combination whose first two numbers are a < b, the tests written out; with remainders, also
// a sum that leaves 1 when divided by 3 is refused (a test the engine's cuts do not decide).
OrderedHash PlainPair(int a, int b, bool remainders)
{
    OrderedHash h;
    int x[6] = {a, b};
    uint8_t record[12];
    const int n = Highest(), low = SumLow(), high = SumHigh();
    for (x[2] = b + 1; x[2] <= n - 3; ++x[2])
        for (x[3] = x[2] + 1; x[3] <= n - 2; ++x[3])
            for (x[4] = x[3] + 1; x[4] <= n - 1; ++x[4])
                for (x[5] = x[4] + 1; x[5] <= n; ++x[5]) {
                    int even = 0, sum = 0, gap = 90;
                    for (int i = 0; i < 6; ++i) {
                        even += (x[i] & 1) == 0;
                        sum += x[i];
                        if (i > 0)
                            gap = std::min(gap, x[i] - x[i - 1]);
                    }
                    if (even == EvenAllowed && sum >= low && sum <= high && gap >= MinDistanceLow &&
                        (!remainders || sum % 3 != 1)) {
                        PlainRecord(x, record);
                        h.Add(record);
                    }
                }
    return h;
}

OrderedHash PlainLoop(int threads, bool remainders)
{
    std::vector<std::pair<int, int>> pairs;
    for (int a = 1; a <= Highest() - 5; ++a)
        for (int b = a + 1; b <= Highest() - 4; ++b)
            pairs.emplace_back(a, b);
    std::vector<OrderedHash> parts(pairs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t p; (p = next.fetch_add(1)) < pairs.size();)
            parts[p] = PlainPair(pairs[p].first, pairs[p].second, remainders);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    OrderedHash all;
    for (const OrderedHash& h : parts)
        all.Append(h);
    return all;
}

// Every core the process may use (or VELMAR_THREADS), as the engine counts them.
int AllThreads()
{
    return ExpansionThreadCount(0);
}

// The time of each benchmark's run, for the ratios at the end.
std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

std::string Name(const char* what, int threads, bool remainders)
{
    return std::string(what) + (threads == 1 ? "/1" : "/all") + (remainders ? "/4" : "/3");
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The plain loop's hash, worked out once also when only the engine's benchmarks are run.
const OrderedHash& ReferenceHash(bool remainders)
{
    static std::once_flag once[2];
    static OrderedHash hashes[2];
    std::call_once(once[remainders], [remainders] { hashes[remainders] = PlainLoop(AllThreads(), remainders); });
    return hashes[remainders];
}

// The records the engine writes, hashed as they arrive (the trailer's six bytes make no record).
class HashingSink : public TByteSink {
public:
    bool Write(const uint8_t* data, size_t count) override
    {
        bytes_ += count;
        while (carried_ == 0 && count >= 12) {
            Hash.Add(data);
            data += 12;
            count -= 12;
        }
        while (count > 0) {
            const size_t take = std::min(count, size_t(12) - carried_);
            std::memcpy(carry_ + carried_, data, take);
            carried_ += take;
            data += take;
            count -= take;
            if (carried_ == 12) {
                Hash.Add(carry_);
                carried_ = 0;
            }
        }
        return true;
    }
    uint64_t BytesWritten() const override { return bytes_; }
    bool Finish(bool) override { return true; }
    OrderedHash Hash;

private:
    uint8_t carry_[12] = {};
    size_t carried_ = 0;
    uint64_t bytes_ = 0;
};

NumberGamesExpansionJob EngineJob(int threads, bool remainders)
{
    NumberGamesExpansionJob job;
    job.Conditions.Game = TGame::Enalotto;
    job.Conditions.ColumnSize = 6;
    for (int v = 1; v <= Highest(); ++v)
        job.ForecastNumbers.push_back(uint8_t(v));
    job.ForecastAscending = true;
    job.FullColumnCount = Combinations();
    job.CombinationCost = 1000;
    job.Threads = threads;
    LottoEnalottoCompiledConditions& t = job.Conditions.Tables;
    job.Conditions.WorkingStates[ConditionEvenOddLE] = 1;
    t.EvenOdd[0].InUse = 1;
    t.EvenOdd[0].Allow[EvenAllowed] = 1;
    job.Conditions.WorkingStates[ConditionAllowedSumsLE] = 1;
    t.AllowedSums.Count = 1;
    t.AllowedSums.Lo[0] = uint16_t(SumLow());
    t.AllowedSums.Hi[0] = uint16_t(SumHigh());
    job.Conditions.WorkingStates[ConditionMinDistanceLE] = 1;
    t.MinDistance.Count = 1;
    t.MinDistance.Lo[0] = MinDistanceLow;
    t.MinDistance.Hi[0] = 89;
    if (remainders) {
        job.Conditions.WorkingStates[ConditionRemaindersLE] = 1;
        t.RemainderAllowance3 = {1, 0, 1};
        t.RemainderAllowance4.fill(1);
        t.RemainderAllowance10.fill(1);
    }
    return job;
}

// Arg 0: the threads (0 every core); arg 1: with the remainders.
void BM_PlainLoop(benchmark::State& st)
{
    const int threads = st.range(0) == 0 ? AllThreads() : int(st.range(0));
    const bool remainders = st.range(1) != 0;
    OrderedHash h;
    for (auto _ : st) {
        const double start = Now();
        h = PlainLoop(threads, remainders);
        Seconds()[Name("plain", int(st.range(0)), remainders)] = Now() - start;
    }
    if (h.Hash != ReferenceHash(remainders).Hash || h.Count != ReferenceHash(remainders).Count)
        st.SkipWithError("the plain loop gave another hash on another thread count");
    st.counters["threads"] = threads;
    st.counters["accepted"] = double(h.Count);
}

void BM_Engine(benchmark::State& st)
{
    const int threads = int(st.range(0));
    const bool remainders = st.range(1) != 0;
    OrderedHash h;
    uint32_t accepted = 0, tried = 0;
    // The file goes to memory touched beforehand and is hashed after the timing: hashing each record
    // as it arrives would put on the engine's one writing thread the work that the plain loop spreads
    // over all of its own, and so stop the engine's scaling at the hash.
    const OrderedHash& reference = ReferenceHash(remainders);
    std::vector<uint8_t> output(size_t(reference.Count) * NumberSetRecordSize + ColumnFileTrailerSize);
    for (auto _ : st) {
        const double start = Now();
        NumberGamesExpansionJob job = EngineJob(threads, remainders);
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        state.ProgressStep = job.FullColumnCount / 25;
        auto sink = std::make_unique<ReusedMemorySink>(output);
        ReusedMemorySink* memory = sink.get();
        ColumnFileWriter writer(std::move(sink), NumberSetRecordSize);
        ExpandLottoEnalotto(job, state, {&writer, nullptr, nullptr});
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 6);
        Seconds()[Name("engine", threads, remainders)] = Now() - start;
        accepted = state.Counters.AcceptedColumnCount;
        tried = state.Counters.ColumnsTried;
        h = OrderedHash{};
        const size_t records = (size_t(memory->BytesWritten()) - std::min<size_t>(memory->BytesWritten(), ColumnFileTrailerSize)) /
                               NumberSetRecordSize;
        for (size_t r = 0; r < records; ++r)
            h.Add(output.data() + r * NumberSetRecordSize);
    }
    if (h.Hash != reference.Hash || h.Count != reference.Count || accepted != reference.Count)
        st.SkipWithError("the engine's records differ from the plain loop's");
    if (tried != Combinations())
        st.SkipWithError("the engine did not count every combination tried");
    st.counters["threads"] = ExpansionThreadCount(threads);
    st.counters["accepted"] = accepted;
}

// The engine with no condition on its own thread, stopped after a while as Esc stops it: the time
// from the request to the end of the run, in milliseconds.
void BM_StopAnswered(benchmark::State& st)
{
    double worst = 0;
    for (auto _ : st) {
        NumberGamesExpansionJob job;
        job.Conditions.Game = TGame::Lotto;
        job.Conditions.ColumnSize = 10;
        for (int v = 1; v <= 90; ++v)
            job.ForecastNumbers.push_back(uint8_t(v));
        job.FullColumnCount = 2147483647u;
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        state.ProgressStep = job.FullColumnCount / 25;
        auto sink = std::make_unique<HashingSink>();
        ColumnFileWriter writer(std::move(sink), NumberSetRecordSize);
        ExpansionRunner runner(state);
        runner.Start([&](ExpansionRunState& s) { ExpandLottoEnalotto(job, s, {&writer, nullptr, nullptr}); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto asked = std::chrono::steady_clock::now();
        state.RequestStop(StopRun);
        runner.Wait();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        worst = std::max(worst, ms);
    }
    // The smoke run goes on builds far slower than the program's; there only the stop itself counts.
    if (worst > 200 && !SmokeRun())
        st.SkipWithError("a stop took more than a fifth of a second");
    st.counters["stop_ms"] = worst;
}

void Ratio(const char* what, const std::string& a, const std::string& b)
{
    const auto& s = Seconds();
    if (s.count(a) && s.count(b) && s.at(b) > 0)
        std::printf("  %-52s %6.2f\n", what, s.at(a) / s.at(b));
}

void PrintRatios()
{
    if (Seconds().empty())
        return;
    std::printf("\nRatios of this run (C(%d, 6) = %u combinations; all = %d threads):\n", Highest(), Combinations(),
                AllThreads());
    for (bool remainders : {false, true}) {
        std::printf(" %s\n", remainders ? "four conditions (the remainder by 3 added)" : "three conditions");
        Ratio("engine on 1 thread / plain loop on 1 thread", Name("engine", 1, remainders), Name("plain", 1, remainders));
        Ratio("engine on all / plain loop on all", Name("engine", 0, remainders), Name("plain", 0, remainders));
        Ratio("engine on all / plain loop on 1 thread", Name("engine", 0, remainders), Name("plain", 1, remainders));
    }
}

}  // namespace

BENCHMARK(BM_PlainLoop)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Engine)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StopAnswered)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
