// How fast the slip printing reads, balances and costs a column file into slips: the whole 13-match
// system as 1,594,323 plain columns, and the same columns as 6,561 condensed records (matches 9..13
// triple), five columns a slip, at 800 lire a column. The reference is a plain loop of its own that
// reads the file in blocks with the C library, cuts the same slips and costs the same columns. Each
// run hashes every slip's cells and cost and fails when the hash differs from the reference's.
// "--smoke" runs each once on the first 59,049 plain columns and 243 condensed records.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "core/column_file_reader.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/slip_print_state.h"
#include "ui/shell_state.h"

namespace {

constexpr int PerSlip = 5;
constexpr int64_t Price = 800;

size_t PlainColumns()
{
    return SmokeRun() ? 59049 : 1594323;
}

size_t CondensedRecords()
{
    return SmokeRun() ? 243 : 6561;
}

uint64_t Fnv(uint64_t h, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Record c: match m (from 0) holds sign (c / 3^m) mod 3; with condensed, matches 9..13 hold all three.
std::vector<uint8_t> FileBytes(size_t records, bool condensed)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(records * 6 + 6);
    for (size_t c = 0; c < records; ++c) {
        uint16_t masks[3] = {0, 0, 0};
        size_t v = c;
        for (int m = 0; m < 13; ++m) {
            if (condensed && m >= 8) {
                for (uint16_t& w : masks) w |= uint16_t(1u << m);
            } else {
                masks[v % 3] |= uint16_t(1u << m);
                v /= 3;
            }
        }
        for (uint16_t w : masks) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
    }
    const uint32_t n = uint32_t(records);
    const uint16_t flags = uint16_t(13 | (condensed ? 0x10 : 0));
    for (uint16_t w : {uint16_t(n & 0xFFFF), uint16_t(n >> 16), flags}) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

struct TBenchFiles {
    TBenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-slips-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        Write(plain = dir + "PIENO.SCH", FileBytes(PlainColumns(), false));
        Write(condensed = dir + "ACCORPA.SCH", FileBytes(CondensedRecords(), true));
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Totocalcio;
        SystemState().CostPerColumn[size_t(TGame::Totocalcio)] = int16_t(Price);
    }
    ~TBenchFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string dir, plain, condensed;
};

TBenchFiles& Files()
{
    static TBenchFiles files;
    return files;
}

const std::string& FileOf(const benchmark::State& state)
{
    return state.range(0) ? Files().condensed : Files().plain;
}

// What a slip adds to the hash: its columns' 13 cells, then its cost.
uint64_t HashSlip(uint64_t h, const uint8_t* cells, int columns, int64_t cost)
{
    h = Fnv(h, cells, size_t(columns) * 13);
    uint8_t c[8];
    for (int i = 0; i < 8; ++i) c[i] = uint8_t(uint64_t(cost) >> (8 * i));
    return Fnv(h, c, 8);
}

// The plain loop: the slips' sizes from the count (the last two balanced when one column would be
// left alone), the records read in blocks, each column's cells and its price factor.
uint64_t PlainSlips(const std::string& path, int64_t& total, int64_t& slips)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    const int64_t columns = (size - 6) / 6;
    std::vector<int> sizes;
    for (int64_t left = columns; left > 0;) {
        int n = int(std::min<int64_t>(PerSlip, left));
        if (left - n == 1 && n > 1 && left == PerSlip + 1) --n;
        sizes.push_back(n);
        left -= n;
    }
    std::vector<uint8_t> block(6 * 8192);
    size_t have = 0, at = 0;
    uint64_t h = 14695981039346656037ull;
    uint8_t cells[PerSlip * 13];
    total = 0;
    for (int n : sizes) {
        int64_t cost = 0;
        for (int c = 0; c < n; ++c) {
            if (at == have) {
                have = std::fread(block.data(), 1, block.size(), f) / 6 * 6;
                at = 0;
            }
            const uint8_t* r = block.data() + at;
            at += 6;
            const unsigned one = unsigned(r[0] | (r[1] << 8)), x = unsigned(r[2] | (r[3] << 8)), two = unsigned(r[4] | (r[5] << 8));
            int64_t factor = 1;
            for (int m = 0; m < 13; ++m) {
                const uint8_t set = uint8_t(((one >> m) & 1) | (((x >> m) & 1) << 1) | (((two >> m) & 1) << 2));
                cells[c * 13 + m] = set;
                const int signs = (set & 1) + ((set >> 1) & 1) + ((set >> 2) & 1);
                factor *= signs == 3 ? 3 : signs == 2 ? 2 : 1;
            }
            cost += factor * Price;
        }
        total += cost;
        h = HashSlip(h, cells, n, cost);
    }
    std::fclose(f);
    slips = int64_t(sizes.size());
    return h;
}

// The program's slip reader on the same file.
uint64_t ProgramSlips(const std::string& path, int64_t& total, int64_t& slips)
{
    TColumnFileReader reader(TGame::Totocalcio);
    if (!reader.Open(path) || reader.CheckColumnFileTrailer()) return 0;
    BeginSlipPrint(TGame::Totocalcio, reader, "BENCH", PerSlip);
    TSlipPrintState& s = SlipPrint();
    uint64_t h = 14695981039346656037ull;
    for (int32_t n = 1; n <= s.SlipCount; ++n) {
        ReadSlipColumns();
        AddSlipCost(0);
        h = HashSlip(h, s.SlipColumnBuffer.data(), s.SlipColumnCount, s.SlipCost);
    }
    total = s.PrintTotalCost;
    slips = s.SlipCount;
    s.ColumnFileStream = nullptr;
    return h;
}

struct TReference {
    uint64_t Hash = 0;
    int64_t Total = 0;
    int64_t Slips = 0;
};

const TReference& Reference(bool condensed)
{
    static TReference refs[2];
    TReference& r = refs[condensed ? 1 : 0];
    if (r.Hash == 0) r.Hash = PlainSlips(condensed ? Files().condensed : Files().plain, r.Total, r.Slips);
    return r;
}

void BM_PlainLoopSlips(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t total = 0, slips = 0;
        const uint64_t h = PlainSlips(FileOf(state), total, slips);
        benchmark::DoNotOptimize(h);
        if (h == 0) state.SkipWithError("the column file cannot be read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(state.range(0) ? CondensedRecords() : PlainColumns()));
}
BENCHMARK(BM_PlainLoopSlips)->Arg(0)->Arg(1)->ArgName("condensed")->Unit(benchmark::kMillisecond);

void BM_ReadBalanceAndCostSlips(benchmark::State& state)
{
    const TReference& ref = Reference(state.range(0) != 0);
    for (auto _ : state) {
        int64_t total = 0, slips = 0;
        const uint64_t h = ProgramSlips(FileOf(state), total, slips);
        if (h != ref.Hash || total != ref.Total || slips != ref.Slips) {
            state.SkipWithError("the slips read differ from the plain loop's");
            break;
        }
    }
    state.counters["slips"] = double(ref.Slips);
    state.counters["lire"] = double(ref.Total);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(state.range(0) ? CondensedRecords() : PlainColumns()));
}
BENCHMARK(BM_ReadBalanceAndCostSlips)->Arg(0)->Arg(1)->ArgName("condensed")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
