// How fast an existing Tris ticket file is filtered: a file of every tris of 30 horses (24,360
// single tickets, scrambled, and as many multiple tickets among them, which are no tris) through the
// forecast of every horse in every placing but horse 30 (first only), eight excluded sets and two
// filter columns on a Link, set against a plain filter loop of this file's own that reads the
// tickets, finds their horses and judges them. Two orders of the same file: its own (the
// expansion's) and a shuffle. Every run hashes the result file, trailer included, and fails on a
// difference from the plain loop's. "--smoke" runs each once on the same file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
#include "bench/filtered_column_file.h"
#include "conditions/short_string.h"
#include "editors/tris_excluded_editors.h"
#include "expand/column_filter_tris.h"
#include "expand/tris_expansion.h"

namespace {

constexpr uint16_t Key = 5;
constexpr uint16_t Rows = 3;

// The excluded sets, each three horses ascending.
constexpr int Excluded[8][3] = {{1, 2, 3}, {5, 9, 20}, {4, 11, 27}, {7, 8, 9}, {2, 16, 30}, {10, 20, 30}, {3, 13, 23}, {12, 14, 29}};

// ---- The file and the plain side: nothing of the program's filter below, down to "The filter". ----

void PutHorse(uint8_t* r, int placing, int horse)
{
    const unsigned bit = 1u << (horse <= 15 ? horse - 1 : horse - 16);
    uint8_t* w = r + placing * 4 + (horse <= 15 ? 0 : 2);
    w[0] = uint8_t(w[0] | (bit & 0xFF));
    w[1] = uint8_t(w[1] | (bit >> 8));
}

// Every tris in the loop's order as a single ticket (bet type 1, multiplier 1), each followed by a
// ticket of two first horses, which is no tris.
std::vector<uint8_t> PlainRecords(bool shuffled)
{
    std::vector<uint8_t> out;
    for (int f = 1; f <= 30; ++f)
        for (int s = 1; s <= 30; ++s)
            for (int t = 1; t <= 30; ++t) {
                if (f == s || f == t || s == t)
                    continue;
                uint8_t r[16] = {};
                PutHorse(r, 0, f);
                PutHorse(r, 1, s);
                PutHorse(r, 2, t);
                r[12] = 1;
                r[14] = 1;
                out.insert(out.end(), r, r + 16);
                PutHorse(r, 0, f == 30 ? 1 : f + 1);
                r[12] = 2;
                out.insert(out.end(), r, r + 16);
            }
    if (shuffled)
        ShuffleRecords(out, 16);
    return out;
}

// The one horse of a placing's two words, or 0.
int OnlyHorse(const uint8_t* w)
{
    const uint32_t horses = uint32_t(w[0] | (w[1] << 8)) & 0x7FFF;
    const uint32_t more = uint32_t(w[2] | (w[3] << 8)) & 0x7FFF;
    const uint32_t all = horses | more << 15;
    return std::popcount(all) == 1 ? std::countr_zero(all) + 1 : 0;
}

// The plain filter: the horse of each placing, horse 30 only first, no excluded set, and 3 first,
// 8 second, 13 third at most twice or the horses 21..25 at most once; each kept tris written as its
// single ticket, then the trailer of the kept count with 3 rows.
size_t PlainFilter(const std::vector<uint8_t>& records, std::vector<uint8_t>& out)
{
    size_t n = 0;
    for (size_t at = 0; at + 16 <= records.size(); at += 16) {
        const int f = OnlyHorse(&records[at]), s = OnlyHorse(&records[at + 4]), t = OnlyHorse(&records[at + 8]);
        if (f == 0 || s == 0 || t == 0 || f == s || f == t || s == t || s == 30 || t == 30)
            continue;
        const int a = std::min({f, s, t}), c = std::max({f, s, t}), b = f + s + t - a - c;
        bool excluded = false;
        for (const auto& set : Excluded)
            excluded = excluded || (set[0] == a && set[1] == b && set[2] == c);
        if (excluded)
            continue;
        const int p1 = (f == 3) + (s == 8) + (t == 13);
        const int p2 = (f >= 21 && f <= 25) + (s >= 21 && s <= 25) + (t >= 21 && t <= 25);
        if (p1 > 2 && p2 > 1)
            continue;
        uint8_t* r = out.data() + n;
        std::fill(r, r + 16, uint8_t(0));
        PutHorse(r, 0, f);
        PutHorse(r, 1, s);
        PutHorse(r, 2, t);
        r[12] = 1;
        r[14] = 1;
        n += 16;
    }
    return PutPlainTrailer(out.data(), n, 16, Rows);
}

// ---- The filter. ----

const TrisExpansionJob& Job()
{
    static const TrisExpansionJob job = [] {
        TrisExpansionJob j;
        std::array<std::string, TrisHorses> signs;
        signs.fill("N");
        signs[29] = "1";
        j.Forecast = CompileForecastTris(signs, "").Tables;
        CompiledConditionsTris& c = j.Conditions;
        std::vector<uint8_t> excluded(197, 0);
        for (size_t row = 0; row < 8; ++row)
            for (size_t k = 0; k < 3; ++k)
                SetShortTextAt(excluded, (row * 3 + k) * 3, 2, std::to_string(Excluded[row][k]));
        CheckExcludedTris(excluded, c);
        // 3 first, 8 second, 13 third, up to two presences; 21..25 in any place, at most one; one of
        // the two may fail.
        FilterColumnRecordTris f1, f2;
        f1.Places[0][2] = f1.Places[1][7] = f1.Places[2][12] = 1;
        f1.PresenceVerdicts = {1, 1, 1, 0};
        f1.Link = 1;
        f1.Value = 1;
        for (int h = 20; h < 25; ++h)
            f2.Places[0][size_t(h)] = f2.Places[1][size_t(h)] = f2.Places[2][size_t(h)] = 1;
        f2.PresenceVerdicts = {1, 1, 0, 0};
        f2.Link = 1;
        f2.Value = 1;
        c.FilterColumns = {f1, f2};
        j.WorkingStates[ConditionExcludedTris] = 1;
        j.WorkingStates[ConditionFilterColumnsTris] = 1;
        auto limits = std::make_shared<LinkLimitTables>();
        limits->LinkLimits[1].MinFilters = 1;
        limits->LinkLimits[1].MaxFilters = 2;
        limits->LinkLimits[1].AllowedMisses = 1;
        limits->LinkLimits[1].MaxPointSum = 65525;
        limits->LinksInUse = {1};
        j.Links.LinkUpperBound = 2;
        j.Links.Limits = limits;
        j.CostPerColumn = 1000;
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
        return filter_.FilterRecords(records, count, state, TrisOutputs{outputs.File, {}, nullptr});
    }

private:
    ColumnFilterTris filter_;
};

}  // namespace

const FilterBenchGame& BenchGame()
{
    static const FilterBenchGame game{TGame::Tris, 16, Rows, Key, PlainRecords, PlainFilter,
                                      [] { return std::unique_ptr<TExpansionJob>(std::make_unique<FilterJob>()); }};
    return game;
}

int main(int argc, char** argv)
{
    return RunBenchmarks(
        argc, argv, [] { RegisterFilterBenchmarks(benchmark::kMicrosecond); }, PrintFilterRatios);
}
