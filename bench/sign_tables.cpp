// How fast the measures of a full 13-match column come out of the sign tables: every column of
// the 13-triples system (1,594,323 columns, built as first part x second part the way the
// expansion does), against the same measures counted bit by bit, the plain reference: every run
// compares its sum with the reference's, and the tables built with the reference's measures of
// every mask, and fails on a difference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "bench/bench_main.h"
#include "core/game_tables.h"
#include "core/sign_tables.h"

namespace {

struct Part {
    uint8_t m1, mX, m2;
};

// Every column of `rows` rows with one sign each, as part masks.
std::vector<Part> AllParts(int rows)
{
    std::vector<Part> parts;
    int count = 1;
    for (int r = 0; r < rows; ++r)
        count *= 3;
    for (int i = 0; i < count; ++i) {
        Part p{0, 0, 0};
        int v = i;
        for (int r = 0; r < rows; ++r, v /= 3) {
            const uint8_t bit = uint8_t(1u << r);
            (v % 3 == 0 ? p.m1 : v % 3 == 1 ? p.mX : p.m2) |= bit;
        }
        parts.push_back(p);
    }
    return parts;
}

struct Columns {
    std::vector<Part> first = AllParts(8);
    std::vector<Part> second = AllParts(5);
};

const Columns& TheColumns()
{
    static Columns columns;
    return columns;
}

void BuildTables()
{
    if (!SignTablesBuilt())
        BuildGameTables();
    EnsurePatternTables(13);
}

// The measures the 1X2 tests ask of each sign mask of a column.
inline uint32_t MeasuresByTable(const SignPatternTables& t, unsigned m)
{
    return t.SetBitCount13[m] + t.LongestRunTable[m] + t.RunsOfLength[0][m] + t.RunsOfLength[1][m] +
           t.EvenLengthRunsTable[m] + t.OddLengthRunsTable[m] + t.PatternRunEnds[m] + t.PatternSymmetricPairs[m] +
           t.PatternParallelPairs[m] + t.PatternTriples[m];
}

// The measures of the fixed tables, counted bit by bit: matches held, the longest run, the runs of
// one and of two, the runs of even and of odd length.
inline uint32_t FixedMeasuresByBits(unsigned m)
{
    uint32_t total = uint32_t(std::popcount(m));
    int c = 0, longest = 0, even = 0, odd = 0, ones = 0, twos = 0;
    for (int j = 0; j <= 13; ++j) {
        if (j <= 12 && ((m >> j) & 1)) {
            ++c;
            continue;
        }
        if (c > 0) {
            longest = std::max(longest, c);
            (c % 2 == 0 ? even : odd)++;
            ones += c == 1;
            twos += c == 2;
        }
        c = 0;
    }
    return total + uint32_t(longest + ones + twos + even + odd);
}

// The measures of the 13-match pattern tables: run ends, symmetric and parallel pairs, triples.
inline uint32_t PatternMeasuresByBits(unsigned m)
{
    int runEnds = 0, symmetric = 0, parallel = 0, triples = 0;
    for (int j = 0; j <= 11; ++j)
        runEnds += ((m >> j) & 1) && !((m >> (j + 1)) & 1);
    for (int j = 0; j <= 5; ++j) {
        const bool a = (m >> j) & 1, s = (m >> (12 - j)) & 1, p = (m >> (j + 7)) & 1;
        symmetric += a && s;
        parallel += a && p;
        triples += a && s && p;
    }
    return uint32_t(runEnds + symmetric + parallel + triples);
}

inline uint32_t MeasuresByBits(unsigned m)
{
    return FixedMeasuresByBits(m) + PatternMeasuresByBits(m);
}

inline uint32_t FixedMeasuresByTable(const SignPatternTables& t, unsigned m)
{
    return t.SetBitCount13[m] + t.LongestRunTable[m] + t.RunsOfLength[0][m] + t.RunsOfLength[1][m] +
           t.EvenLengthRunsTable[m] + t.OddLengthRunsTable[m];
}

inline uint32_t PatternMeasuresByTable(const SignPatternTables& t, unsigned m)
{
    return t.PatternRunEnds[m] + t.PatternSymmetricPairs[m] + t.PatternParallelPairs[m] + t.PatternTriples[m];
}

// Whether tables just built give every mask the measures counted bit by bit; a benchmark that built
// others fails. Not timed.
bool TablesAsCounted(benchmark::State& state, const SignPatternTables& t,
                     uint32_t (*byTable)(const SignPatternTables&, unsigned), uint32_t (*byBits)(unsigned))
{
    state.PauseTiming();
    bool same = true;
    for (unsigned m = 0; m < 8192 && same; ++m)
        same = byTable(t, m) == byBits(m);
    if (!same)
        state.SkipWithError("the tables differ from the measures counted bit by bit");
    state.ResumeTiming();
    return same;
}

// The reference's sums over every column of the system, worked out once.
struct ReferenceSums {
    uint32_t All = 0;
    uint32_t LongestRuns = 0;
};

uint32_t LongestRunByBits(unsigned m)
{
    int c = 0, longest = 0;
    for (int j = 0; j <= 12; ++j) {
        c = ((m >> j) & 1) ? c + 1 : 0;
        longest = std::max(longest, c);
    }
    return uint32_t(longest);
}

const ReferenceSums& Reference()
{
    static const ReferenceSums sums = [] {
        ReferenceSums r;
        for (const Part& f : TheColumns().first)
            for (const Part& s : TheColumns().second) {
                const unsigned m[3] = {f.m1 | unsigned(s.m1) << 8, f.mX | unsigned(s.mX) << 8, f.m2 | unsigned(s.m2) << 8};
                for (unsigned mask : m)
                    r.All += MeasuresByBits(mask);
                r.LongestRuns += LongestRunByBits(m[0]);
            }
        return r;
    }();
    return sums;
}


bool SameAs(benchmark::State& state, uint32_t sum, uint32_t expected)
{
    if (sum != expected)
        state.SkipWithError("the sum differs from the plain reference's");
    return sum == expected;
}

void BM_FullColumnByTables(benchmark::State& state)
{
    BuildTables();
    const SignPatternTables& t = SignTables();
    const Columns& cols = TheColumns();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const Part& f : cols.first)
            for (const Part& s : cols.second) {
                const unsigned m1 = f.m1 | unsigned(s.m1) << 8;
                const unsigned mX = f.mX | unsigned(s.mX) << 8;
                const unsigned m2 = f.m2 | unsigned(s.m2) << 8;
                sum += MeasuresByTable(t, m1) + MeasuresByTable(t, mX) + MeasuresByTable(t, m2);
            }
        benchmark::DoNotOptimize(sum);
        if (!SameAs(state, sum, Reference().All))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cols.first.size() * cols.second.size()));
}
BENCHMARK(BM_FullColumnByTables)->Unit(benchmark::kMillisecond);

void BM_FullColumnByBits(benchmark::State& state)
{
    const Columns& cols = TheColumns();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const Part& f : cols.first)
            for (const Part& s : cols.second) {
                const unsigned m1 = f.m1 | unsigned(s.m1) << 8;
                const unsigned mX = f.mX | unsigned(s.mX) << 8;
                const unsigned m2 = f.m2 | unsigned(s.m2) << 8;
                sum += MeasuresByBits(m1) + MeasuresByBits(mX) + MeasuresByBits(m2);
            }
        benchmark::DoNotOptimize(sum);
        if (!SameAs(state, sum, Reference().All))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cols.first.size() * cols.second.size()));
}
BENCHMARK(BM_FullColumnByBits)->Unit(benchmark::kMillisecond);

// One lookup of one table for every column: the cost of a single question.
void BM_OneQuestionPerColumn(benchmark::State& state)
{
    BuildTables();
    const SignPatternTables& t = SignTables();
    const Columns& cols = TheColumns();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const Part& f : cols.first)
            for (const Part& s : cols.second)
                sum += t.LongestRunTable[f.m1 | unsigned(s.m1) << 8];
        benchmark::DoNotOptimize(sum);
        if (!SameAs(state, sum, Reference().LongestRuns))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cols.first.size() * cols.second.size()));
}
BENCHMARK(BM_OneQuestionPerColumn)->Unit(benchmark::kMillisecond);

void BM_BuildFixedTables(benchmark::State& state)
{
    static SignPatternTables tables;
    for (auto _ : state) {
        tables = SignPatternTables{};
        FillFixedSignTables(tables);
        benchmark::DoNotOptimize(tables.LongestRunTable[8191]);
        if (!TablesAsCounted(state, tables, FixedMeasuresByTable, FixedMeasuresByBits))
            break;
    }
}
BENCHMARK(BM_BuildFixedTables)->Unit(benchmark::kMicrosecond);

void BM_BuildPatternTables13(benchmark::State& state)
{
    static SignPatternTables tables;
    for (auto _ : state) {
        FillPatternTables13(tables);
        benchmark::DoNotOptimize(tables.PatternTriples[8191]);
        if (!TablesAsCounted(state, tables, PatternMeasuresByTable, PatternMeasuresByBits))
            break;
    }
}
BENCHMARK(BM_BuildPatternTables13)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
