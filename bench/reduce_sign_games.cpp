// How fast the sign games' reduction and condensation are against the plain scans they replace,
// side by side in one run on 100,000 accepted Totocalcio columns (the first 100,000 columns of the
// full system with 3 to 6 signs 1 and 3 to 6 signs X, in the order of the expansion): the
// coverage passes with and without the neighbour refinement, the first-fit pass and the merging
// passes, each checked record for record against the reference; and the reduction of the full 3^13
// system with one error, from the buffers to the kept columns.
//
// Run it in a Release build: build/bench/bench_reduce_sign_games. The ratio counter is the time of
// the plain scans divided by the time of the program's passes. "--smoke" runs each benchmark once on
// 3,000 accepted columns and a system of 30,000 whose buffers fill after 15,000.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <vector>

#include "bench/bench_main.h"
#include "bench/literal_sign_reduction.h"
#include "expand/column_buffers.h"
#include "reduce/buffered_sign_records.h"
#include "reduce/reduction_parameters.h"
#include "reduce/sign_condensation.h"
#include "reduce/sign_games_reduction.h"
#include "tests/reduce/sign_test_columns.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t Cost = 1000;


// Every column of 13 matches in expansion order (match 1 slowest), as masks.
template <class F>
void ForEachColumn(F&& f)
{
    for (uint32_t n = 0; n < 1594323u; ++n) {
        SignMasks m{};
        uint32_t c = n;
        for (int j = 12; j >= 0; --j, c /= 3)
            m[c % 3] |= uint16_t(1u << j);
        if (!f(m))
            return;
    }
}

const std::vector<SignMasks>& AcceptedColumns()
{
    static const std::vector<SignMasks> columns = [] {
        std::vector<SignMasks> out;
        ForEachColumn([&](const SignMasks& m) {
            const int ones = std::popcount(unsigned(m[0]));
            const int xs = std::popcount(unsigned(m[1]));
            if (ones >= 3 && ones <= 6 && xs >= 3 && xs <= 6)
                out.push_back(m);
            return out.size() < (SmokeRun() ? 3000u : 100000u);
        });
        return out;
    }();
    return columns;
}

const std::vector<SignMasks>& FullSystem()
{
    static const std::vector<SignMasks> columns = [] {
        std::vector<SignMasks> out;
        const size_t count = SmokeRun() ? 30000 : 1594323;
        out.reserve(count);
        ForEachColumn([&](const SignMasks& m) {
            out.push_back(m);
            return out.size() < count;
        });
        return out;
    }();
    return columns;
}

TReductionParameters Parameters(uint16_t errors, bool refine, uint32_t tries, int secondTolerance)
{
    TReductionSettingsRecord s;
    s.AllowedErrors = errors;
    s.NeighbourRefinement = refine ? 1 : 0;
    s.StartNeed.Set("1");
    s.Tries.Set(std::to_string(tries));
    s.Coverage.Set("100");
    s.SecondTolerance.Set(std::to_string(secondTolerance));
    return ReductionParametersFor(TGame::Totocalcio, s);
}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Reduced {
    std::vector<SignMasks> Kept;
    uint32_t Count = 0;
};

// The program's reduction over the columns in its buffers; seconds: the reduction's own time.
Reduced ReduceIndexed(const std::vector<SignMasks>& columns, const TReductionParameters& p, double& seconds)
{
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    buffers.InitColumnBuffers(TGame::Totocalcio);
    for (const SignMasks& c : columns)
        buffers.StoreColumn1X2(c);
    SignGamesReduction reduction(p, Cost, false);
    const Clock::time_point start = Clock::now();
    reduction.Reduce(buffers, state);
    seconds = Seconds(start);
    Reduced r;
    for (const SignRecord& k : WorkAreaRecords(buffers))
        r.Kept.push_back(k.Masks);
    r.Count = state.Counters.BestReducedCount;
    return r;
}

Reduced ReduceLiteral(const std::vector<SignMasks>& columns, const TReductionParameters& p)
{
    Reduced r;
    r.Kept = LiteralKeptInBatches(LiteralSettingsOf(p, Cost), columns, columns.size(), &r.Count);
    return r;
}

// The same columns reduced both ways; fails on any difference. Args: errors, neighbours, tries, second
// tolerance.
void BM_ReductionAgainstScans(benchmark::State& st)
{
    const TReductionParameters p =
        Parameters(uint16_t(st.range(0)), st.range(1) != 0, uint32_t(st.range(2)), int(st.range(3)));
    const std::vector<SignMasks>& columns = AcceptedColumns();
    for (auto _ : st) {
        double indexedSeconds = 0;
        const Reduced indexed = ReduceIndexed(columns, p, indexedSeconds);
        const Clock::time_point b = Clock::now();
        const Reduced scanned = ReduceLiteral(columns, p);
        const double scannedSeconds = Seconds(b);
        st.SetIterationTime(indexedSeconds);
        if (indexed.Kept != scanned.Kept || indexed.Count != scanned.Count)
            st.SkipWithError("the indexed reduction keeps other columns than the plain scans");
        st.counters["kept"] = double(indexed.Count);
        st.counters["indexed_s"] = indexedSeconds;
        st.counters["scans_s"] = scannedSeconds;
        st.counters["ratio"] = scannedSeconds / indexedSeconds;
    }
}

void BM_CondensationAgainstScans(benchmark::State& st)
{
    const std::vector<SignMasks>& columns = AcceptedColumns();
    for (auto _ : st) {
        std::vector<SignRecord> records;
        std::vector<literal::Record> reference;
        for (const SignMasks& c : columns) {
            records.push_back({c, RecordInPlay});
            reference.push_back({{c[0], c[1], c[2]}, 0});
        }
        const Clock::time_point a = Clock::now();
        const CondensationResult result = CondenseSignRecords(records, 13, [] { return false; });
        const double indexedSeconds = Seconds(a);
        const Clock::time_point b = Clock::now();
        const uint32_t merges = literal::Condense(reference, 13);
        const double scannedSeconds = Seconds(b);
        st.SetIterationTime(indexedSeconds);
        bool same = merges == result.Merges;
        for (size_t i = 0; same && i < records.size(); ++i)
            same = records[i].Status == reference[i].Status && records[i].Masks[0] == reference[i].Masks[0] &&
                   records[i].Masks[1] == reference[i].Masks[1] && records[i].Masks[2] == reference[i].Masks[2];
        if (!same)
            st.SkipWithError("the indexed condensation merges other records than the plain scans");
        st.counters["merges"] = double(result.Merges);
        st.counters["indexed_s"] = indexedSeconds;
        st.counters["scans_s"] = scannedSeconds;
        st.counters["ratio"] = scannedSeconds / indexedSeconds;
    }
}

// The full system of 1,594,323 columns with one error, as a run reduces it: the buffers hold 300
// blocks (900,000 columns), so one intermediate pass reduces them when they fill and the driver
// reduces the rest; the kept columns of the first pass are counted as the run writes them. Args:
// neighbours, tries (one try only follows an intermediate pass).
void BM_FullSystemOneError(benchmark::State& st)
{
    const TReductionParameters p = Parameters(1, st.range(0) != 0, uint32_t(st.range(1)), 2);
    const std::vector<SignMasks>& columns = FullSystem();
    for (auto _ : st) {
        ExpansionRunState state;
        ColumnBuffers buffers(state);
        ColumnBufferLimits limits;
        limits.ExpansionBlockLimit = SmokeRun() ? 5 : 300;
        buffers.SetLimits(limits);
        SignGamesReduction reduction(p, Cost, false);
        size_t written = 0;
        buffers.IntermediatePass = [&](ColumnBuffers& b) {
            if (reduction.IntermediatePass(b, state))
                written += WorkAreaRecords(b).size();
            b.FreeReductionWorkBlocks();
            b.FreeColumnBuffers();
            b.InitColumnBuffers(TGame::Totocalcio);
        };
        buffers.InitColumnBuffers(TGame::Totocalcio);
        for (const SignMasks& c : columns)
            buffers.StoreColumn1X2(c);
        reduction.Reduce(buffers, state);
        written += WorkAreaRecords(buffers).size();
        if (state.StopRequested() || written != state.Counters.BestReducedCount || !reduction.IntermediatePassDone())
            st.SkipWithError("the reduction did not end with its kept columns");
        st.counters["kept"] = double(state.Counters.BestReducedCount);
    }
}

}  // namespace

BENCHMARK(BM_ReductionAgainstScans)
    ->Args({1, 0, 1, 2})
    ->Args({1, 1, 1, 2})
    ->Args({1, 1, 8, 2})
    ->Args({2, 0, 1, 3})
    ->ArgNames({"errors", "neighbours", "tries", "tolerance"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CondensationAgainstScans)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSystemOneError)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 8})
    ->ArgNames({"neighbours", "tries"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
