// How fast an existing Totogol column file is filtered: every column of boxes 1..26 (1,562,275
// records, scrambled) through the forecast of every box but 26, the allowed sums 100..150 and
// 160..170 and the presences 3..5 in the boxes 1..16 and 0..2 in 25..32, set against a plain filter
// loop of this file's own that reads the records, counts their boxes and judges them. Two orders of
// the same file: its own (the expansion's) and a shuffle. Every run hashes the result file, trailer
// included, and fails on a difference from the plain loop's. "--smoke" runs each once on the 12,870
// columns of boxes 11..26.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
#include "bench/filtered_column_file.h"
#include "expand/column_filter_totogol.h"
#include "expand/totogol_expansion.h"

namespace {

// The file's boxes: FirstBox()..26.
int FirstBox()
{
    return SmokeRun() ? 11 : 1;
}

constexpr uint16_t Key = 11;
constexpr uint16_t Rows = 15;
constexpr int OutOfPlay = 26;

// ---- The file and the plain side: nothing of the program's filter below, down to "The filter". ----

// Every eight of the file's boxes, the lowest boxes changing slowest, as records: boxes 1..15,
// 16..30 and 31..32 in three little-endian words.
std::vector<uint8_t> PlainRecords(bool shuffled)
{
    const int n = 26;
    std::vector<uint8_t> out;
    int pick[8];
    for (int k = 0; k < 8; ++k)
        pick[k] = FirstBox() + k;
    for (;;) {
        unsigned w[3] = {0, 0, 0};
        for (int b : pick) {
            if (b <= 15)
                w[0] |= 1u << (b - 1);
            else if (b <= 30)
                w[1] |= 1u << (b - 16);
            else
                w[2] |= 1u << (b - 31);
        }
        for (unsigned word : w) {
            out.push_back(uint8_t(word & 0xFF));
            out.push_back(uint8_t(word >> 8));
        }
        int k = 7;
        while (k >= 0 && pick[k] == n - 7 + k)
            --k;
        if (k < 0)
            break;
        ++pick[k];
        for (int j = k + 1; j < 8; ++j)
            pick[j] = pick[j - 1] + 1;
    }
    if (shuffled)
        ShuffleRecords(out, 6);
    return out;
}

// The plain filter: each record's boxes, their sum and their counts in 1..16 and 25..32; then the
// trailer of the kept count with 15 rows.
size_t PlainFilter(const std::vector<uint8_t>& records, std::vector<uint8_t>& out)
{
    size_t n = 0;
    for (size_t at = 0; at + 6 <= records.size(); at += 6) {
        const unsigned w0 = records[at] | (records[at + 1] << 8);
        const unsigned w1 = records[at + 2] | (records[at + 3] << 8);
        const unsigned w2 = records[at + 4] | (records[at + 5] << 8);
        if ((w0 & 0x8000) || (w1 & 0x8000) || (w2 & 0xFFFC))
            continue;
        const uint32_t boxes = w0 | w1 << 15 | w2 << 30;  // box b at bit b - 1
        if (std::popcount(boxes) != 8 || (boxes >> (OutOfPlay - 1)) & 1)
            continue;
        int sum = 0;
        for (uint32_t rest = boxes; rest != 0; rest &= rest - 1)
            sum += std::countr_zero(rest) + 1;
        const int low = std::popcount(boxes & 0xFFFFu), high = std::popcount(boxes >> 24);
        if (((sum >= 100 && sum <= 150) || (sum >= 160 && sum <= 170)) && low >= 3 && low <= 5 && high <= 2) {
            std::memcpy(out.data() + n, records.data() + at, 6);
            n += 6;
        }
    }
    return PutPlainTrailer(out.data(), n, 6, Rows);
}

// ---- The filter. ----

const TotogolExpansionJob& Job()
{
    static const TotogolExpansionJob job = [] {
        TotogolExpansionJob j;
        TotogolConditionSetup& setup = j.Conditions;
        TotogolCompiledConditions& c = setup.Compiled;
        setup.WorkingStates[ConditionAllowedSumsTotogol] = 1;
        c.AllowedSums.Count = 2;
        c.AllowedSums.Min = {100, 160};
        c.AllowedSums.Max = {150, 170};
        setup.WorkingStates[ConditionIntervalsTotogol] = 1;
        c.IntervalCount = 2;
        c.IntervalMin = {1, 25};
        c.IntervalMax = {16, 32};
        c.IntervalMaskLow = {0xFFFF, 0};
        c.IntervalMaskHigh = {0, 0xFF00};
        c.IntervalPresenceVerdicts[0] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
        c.IntervalPresenceVerdicts[1] = {1, 1, 1, 0, 0, 0, 0, 0, 0};
        for (int b = 1; b <= 32; ++b)
            if (b != OutOfPlay)
                j.Matches.push_back(uint8_t(b));
        j.CostPerColumn = 800;
        return j;
    }();
    return job;
}

// The family's job as the run holds it, around the filter.
class FilterJob : public TExpansionJob {
public:
    FilterJob() : filter_(Job()) {}
    uint32_t FullColumnCount() const override { return 0; }
    void Run(ExpansionRunState&, const TExpansionOutputs&) override {}
    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        return filter_.FilterRecords(records, count, state, {outputs.File, nullptr, nullptr});
    }

private:
    ColumnFilterTotogol filter_;
};

}  // namespace

const FilterBenchGame& BenchGame()
{
    static const FilterBenchGame game{TGame::Totogol, 6, Rows, Key, PlainRecords, PlainFilter,
                                      [] { return std::unique_ptr<TExpansionJob>(std::make_unique<FilterJob>()); }};
    return game;
}

int main(int argc, char** argv)
{
    return RunBenchmarks(
        argc, argv, [] { RegisterFilterBenchmarks(benchmark::kMillisecond); }, PrintFilterRatios);
}
