// How fast a Totocalcio column file of every column of the 3^13 forecast (1,594,323 records) is
// filtered through the presences 1 in 4..7 and X in 2..5, each record read, descrambled and tested
// alone with the run's plan, set against a plain loop of this file's own that
// reads the records and counts their signs. Three orders of the same file: the expansion's (match 1
// slowest, so that the columns of one first part follow each other), its reverse significance (match
// 13 slowest, the neighbours sharing their second part) and a shuffle (no neighbours alike). Every run hashes the records written
// and fails on a difference from the plain loop's. "--smoke" runs each once on 19,683 columns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/column_scrambling.h"
#include "core/forecast_1x2.h"
#include "editors/presences_1x2_editor.h"
#include "expand/column_file_filter.h"
#include "expand/column_filter_1x2.h"
#include "expand/sign_games_expansion.h"

namespace {

int VaryingMatches()
{
    return SmokeRun() ? 9 : 13;
}

constexpr uint16_t Key = 21;

uint64_t Fnv1a(const uint8_t* bytes, size_t n)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// ---- The file and the plain side: nothing of the program's filter below, down to "The filter". ----

// Every column in base 3, signs 1, X, 2, match 1 (or match 13 in the reversed order) the slowest; the records
// as they lie in the file before its scrambling.
std::vector<uint8_t> PlainRecords(int order)
{
    const bool reversed = order == 1;
    const int varying = VaryingMatches();
    uint32_t total = 1;
    for (int m = 0; m < varying; ++m)
        total *= 3;
    std::vector<uint8_t> out;
    out.reserve(size_t(total) * 6);
    int digit[13] = {};
    for (uint32_t c = 0; c < total; ++c) {
        unsigned masks[3] = {0, 0, 0};
        for (int m = 0; m < 13; ++m) {
            const int d = m < varying ? digit[reversed ? varying - 1 - m : m] : 0;
            masks[d] |= 1u << m;
        }
        for (unsigned w : masks) {
            out.push_back(uint8_t(w & 0xFF));
            out.push_back(uint8_t(w >> 8));
        }
        for (int m = varying - 1; m >= 0 && ++digit[m] == 3; --m)
            digit[m] = 0;
    }
    if (order == 2) {
        // a fixed shuffle of the records
        uint64_t seed = 88172645463325252ull;
        for (size_t i = total; i > 1; --i) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            const size_t j = size_t(seed % i);
            for (int b = 0; b < 6; ++b)
                std::swap(out[(i - 1) * 6 + size_t(b)], out[j * 6 + size_t(b)]);
        }
    }
    return out;
}

struct TheFile {
    std::vector<uint8_t> Plain;    // the records
    std::vector<uint8_t> Stored;   // scrambled, with the trailer
};

const TheFile& File(int order)
{
    static std::map<int, TheFile> files;
    auto it = files.find(order);
    if (it == files.end()) {
        TheFile f;
        f.Plain = PlainRecords(order);
        f.Stored = f.Plain;
        TColumnScrambler scrambler(Key);
        scrambler.Scramble(f.Stored.data(), f.Stored.size());
        const uint32_t count = uint32_t(f.Plain.size() / 6);
        const uint16_t flags = WithColumnFileKey(13, Key);
        const uint16_t trailer[3] = {uint16_t(count & 0xFFFF), uint16_t(count >> 16), flags};
        for (uint16_t w : trailer) {
            f.Stored.push_back(uint8_t(w & 0xFF));
            f.Stored.push_back(uint8_t(w >> 8));
        }
        it = files.emplace(order, std::move(f)).first;
    }
    return it->second;
}

// The plain filter: every record's signs counted bit by bit and the presences judged.
size_t PlainFilter(const std::vector<uint8_t>& records, std::vector<uint8_t>& out)
{
    size_t n = 0;
    for (size_t at = 0; at + 6 <= records.size(); at += 6) {
        const unsigned one = records[at] | (records[at + 1] << 8);
        const unsigned x = records[at + 2] | (records[at + 3] << 8);
        const int c1 = std::popcount(one), cX = std::popcount(x);
        if (c1 >= 4 && c1 <= 7 && cX >= 2 && cX <= 5) {
            std::memcpy(out.data() + n, records.data() + at, 6);
            n += 6;
        }
    }
    return n;
}

struct Expected {
    uint64_t Hash = 0;
    size_t Bytes = 0;
};

const Expected& ExpectedOf(int order)
{
    static std::map<int, Expected> results;
    auto it = results.find(order);
    if (it == results.end()) {
        const std::vector<uint8_t>& records = File(order).Plain;
        std::vector<uint8_t> out(records.size());
        const size_t n = PlainFilter(records, out);
        it = results.emplace(order, Expected{Fnv1a(out.data(), n), n}).first;
    }
    return it->second;
}

const char* OrderName(int order)
{
    return order == 0 ? "expansion" : order == 1 ? "reversed" : "shuffled";
}

void BM_PlainFilter(benchmark::State& st)
{
    const int order = int(st.range(0));
    const TheFile& file = File(order);
    std::vector<uint8_t> out(file.Plain.size());
    for (auto _ : st) {
        const double start = Now();
        // the plain side reads the records as they are, without the scrambling
        const size_t n = PlainFilter(file.Plain, out);
        benchmark::ClobberMemory();
        Keep(std::string("plain/") + OrderName(order), Now() - start);
        if (n != ExpectedOf(order).Bytes || Fnv1a(out.data(), n) != ExpectedOf(order).Hash) {
            st.SkipWithError("the plain filter differs from itself");
            break;
        }
    }
    st.counters["kept"] = double(ExpectedOf(order).Bytes / 6);
}

// ---- The filter. ----

const SignGamesExpansionJob& Job()
{
    static const SignGamesExpansionJob job = [] {
        TPresences1X2Condition presences;
        presences.Rows[0] = {"4567", "", ""};
        presences.Rows[1] = {"2345", "", ""};
        CompiledPresences1X2() = CompilePresences1X2(presences, 13, nullptr).Compiled;
        std::array<uint16_t, ConditionNumberLimit1X2> states{};
        states[ConditionPresences1X2] = 1;
        SignGamesExpansionJob j;
        j.Conditions = MakeSignConditionSetup(TGame::Totocalcio, states, OptionWriteColumnFile | OptionProgress);
        j.Conditions.Tests[ConditionPresences1X2] = TestPresences1X2;
        j.CostPerColumn = 1000;
        return j;
    }();
    return job;
}

std::array<uint8_t, ForecastRowsMax> RowSets()
{
    std::array<uint8_t, ForecastRowsMax> sets{};
    for (int m = 0; m < 13; ++m)
        sets[size_t(m)] = m < VaryingMatches() ? 7 : 1;
    return sets;
}

// The family's job as the run holds it, around the filter.
class FilterJob : public TExpansionJob {
public:
    FilterJob() : filter_(Job(), RowSets()) {}
    uint32_t FullColumnCount() const override { return 0; }
    void Run(ExpansionRunState&, const TExpansionOutputs&) override {}
    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        return filter_.FilterRecords(records, count, state, {outputs.File, nullptr, nullptr});
    }

private:
    ColumnFilter1X2 filter_;
};

// The filter of the stored file, read from memory through the column-file reader, written to memory.
void BM_Filter(benchmark::State& st)
{
    const int order = int(st.range(0));
    const TheFile& file = File(order);
    for (auto _ : st) {
        st.PauseTiming();
        TColumnFileReader reader(TGame::Totocalcio);
        reader.Open(std::make_unique<TMemorySource>(file.Stored));
        const bool misfit = reader.CheckColumnFileTrailer();
        FilterJob job;
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        auto sink = std::make_unique<TMemorySink>();
        TMemorySink* memory = sink.get();
        memory->Reserve(file.Stored.size());
        ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
        st.ResumeTiming();
        const double start = Now();
        FilterColumnFile(reader, job, state, TExpansionOutputs{&writer, nullptr, false});
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        Keep(std::string("filter/") + OrderName(order), Now() - start);
        st.PauseTiming();
        const std::vector<uint8_t>& output = memory->Bytes();
        const size_t bytes = output.size() - 6;
        const bool same = !misfit && bytes == ExpectedOf(order).Bytes &&
                          Fnv1a(output.data(), bytes) == ExpectedOf(order).Hash &&
                          state.Counters.ColumnsTried == file.Plain.size() / 6;
        st.ResumeTiming();
        if (!same) {
            st.SkipWithError("the filtered records differ from the plain filter's");
            break;
        }
    }
    st.counters["kept"] = double(ExpectedOf(order).Bytes / 6);
}

void PrintRatios()
{
    const auto& f = Fastest();
    if (f.empty())
        return;
    std::printf("\nRatios of the fastest iterations of this run (filter / plain loop):\n");
    for (int order : {0, 1, 2}) {
        const std::string a = std::string("filter/") + OrderName(order), b = std::string("plain/") + OrderName(order);
        if (f.count(a) && f.count(b) && f.at(b) > 0)
            std::printf("  %-12s %8.2f  (%.1f ns a record)\n", OrderName(order), f.at(a) / f.at(b),
                        1e9 * f.at(a) / double(File(order).Plain.size() / 6));
    }
}

void Register()
{
    for (int order : {0, 1, 2}) {
        benchmark::RegisterBenchmark((std::string("BM_PlainFilter/") + OrderName(order)).c_str(), BM_PlainFilter)
            ->Arg(order)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Filter/") + OrderName(order)).c_str(), BM_Filter)
            ->Arg(order)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register, PrintRatios);
}
