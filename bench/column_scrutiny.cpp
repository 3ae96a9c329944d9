// How fast a saved column file is checked against a winning column: the plain file of the whole
// 13-match system (1,594,323 columns, one record each) and a condensed file whose records stand for
// up to 1,594,323 single columns each. The reference is a plain loop of this file's own that reads the
// bytes with the C library, scores every single column one by one and writes the lines; every run
// hashes the counts and the lines and fails when the scan's differ from the reference's. "--smoke"
// runs each once on the first 59,049 columns and 3 condensed records.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "check/column_scrutiny_scans.h"
#include "check/scrutiny_readers.h"
#include "core/column_file_reader.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "tv/sound.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* Winning = "1X21X21X21X21";

size_t PlainColumns()
{
    return SmokeRun() ? 59049 : 1594323;
}

size_t CondensedRecords()
{
    return SmokeRun() ? 3 : 40;
}

uint64_t Fnv(uint64_t h, const void* data, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

uint64_t HashOf(const std::array<uint64_t, 14>& counts, const std::vector<std::string>& lines)
{
    uint64_t h = Fnv(14695981039346656037ull, counts.data(), sizeof counts);
    for (const std::string& l : lines)
        h = Fnv(h, l.data(), l.size() + 1);
    return h;
}

void PutWord(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
}

struct TFiles {
    TFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-scrutiny-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        std::vector<uint8_t> bytes;
        std::vector<int> digit(13, 0);
        for (size_t c = 0; c < PlainColumns(); ++c) {
            uint16_t m[3] = {0, 0, 0};
            for (int p = 0; p < 13; ++p)
                m[digit[size_t(p)]] |= uint16_t(1u << p);
            for (uint16_t w : m)
                PutWord(bytes, w);
            for (int p = 12; p >= 0 && ++digit[size_t(p)] == 3; --p)
                digit[size_t(p)] = 0;
        }
        Write(plain = dir + "PIENO.SCH", bytes, uint32_t(PlainColumns()), 13);
        // condensed records: record r holds a triple at its first 13 - r % 6 matches, the rest as in
        // the winning column turned by r
        bytes.clear();
        uint32_t singles = 0;
        for (size_t r = 0; r < CondensedRecords(); ++r) {
            const int triples = 13 - int(r % 6);
            uint16_t m[3] = {0, 0, 0};
            uint32_t n = 1;
            for (int p = 0; p < 13; ++p) {
                if (p < triples) {
                    for (uint16_t& w : m)
                        w |= uint16_t(1u << p);
                    n *= 3;
                } else {
                    m[(p + r) % 3] |= uint16_t(1u << p);
                }
            }
            singles += n;
            for (uint16_t w : m)
                PutWord(bytes, w);
        }
        Write(condensed = dir + "ACCORPATO.SCH", bytes, singles, 13 | 0x10);
        if (!RunRecordsBuilt())
            BuildGameTables();
        Shell().CurrentGame = TGame::Totocalcio;
        SetDelaysEnabled(false);
    }
    ~TFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Write(const std::string& path, std::vector<uint8_t> bytes, uint32_t count, uint16_t flags)
    {
        PutWord(bytes, uint16_t(count));
        PutWord(bytes, uint16_t(count >> 16));
        PutWord(bytes, flags);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string dir, plain, condensed;
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

// The reference: every record read with the C library, every single column of it listed by an
// odometer over its signs and scored sign by sign; a line per winning column, then the lines of one
// record that repeat folded into one with their number.
uint64_t ReferenceScan(const std::string& path)
{
    int result[13];
    for (int p = 0; p < 13; ++p)
        result[p] = Winning[p] == '1' ? 0 : Winning[p] == 'X' ? 1 : 2;
    std::array<uint64_t, 14> counts{};
    std::vector<std::string> lines;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::fseek(f, 0, SEEK_END);
    const long records = (std::ftell(f) - 6) / 6;
    std::fseek(f, 0, SEEK_SET);
    std::vector<uint8_t> block(6 * 8192);
    long done = 0;
    while (done < records) {
        const long n = std::min<long>(8192, records - done);
        if (std::fread(block.data(), 6, size_t(n), f) != size_t(n))
            break;
        for (long i = 0; i < n; ++i) {
            const uint8_t* r = &block[size_t(i) * 6];
            const unsigned masks[3] = {unsigned(r[0] | (r[1] << 8)), unsigned(r[2] | (r[3] << 8)),
                                       unsigned(r[4] | (r[5] << 8))};
            int choices[13][3], count[13];
            for (int p = 0; p < 13; ++p) {
                count[p] = 0;
                for (int s = 0; s < 3; ++s)
                    if ((masks[s] >> p) & 1)
                        choices[p][count[p]++] = s;
            }
            uint64_t first = 0, second = 0;
            int at[13] = {0};
            for (;;) {
                int score = 0;
                for (int p = 0; p < 13; ++p)
                    score += choices[p][at[p]] == result[p];
                ++counts[size_t(score)];
                first += score == 13;
                second += score == 12;
                int p = 12;
                while (p >= 0 && ++at[p] == count[p])
                    at[p--] = 0;
                if (p < 0)
                    break;
            }
            const long record = done + i + 1;
            // five columns a slip; a last slip of one column takes one from the slip before
            long slip = (record - 1) / 5 + 1, column = (record - 1) % 5 + 1;
            if ((records - 1) % 5 == 0 && records > 5 && record >= records - 1) {
                slip = (records - 1) / 5 + 1;
                column = record - (records - 2);
            }
            char text[80];
            for (auto [category, times] : {std::pair{" 1a ", first}, {" 2a ", second}}) {
                if (!times)
                    continue;
                if (times > 1)
                    std::snprintf(text, sizeof text, "%s%5ld  %ld x%llu", category, slip, column, (unsigned long long)times);
                else
                    std::snprintf(text, sizeof text, "%s%5ld  %ld  ", category, slip, column);
                lines.push_back(text);
            }
        }
        done += n;
    }
    std::fclose(f);
    return HashOf(counts, lines);
}

uint64_t ProgramScan(const std::string& path)
{
    TColumnFileReader file(TGame::Totocalcio);
    if (!file.Open(path) || file.CheckColumnFileTrailer())
        return 1;
    ColumnWorkArea work;
    TScrutinyReader reader(file, work);
    std::vector<std::string> texts;
    for (const char* c = Winning; *c; ++c)
        texts.emplace_back(1, *c);
    TSlipPlaces places;
    places.ColumnsPerSlip = 5;
    places.FileColumns = file.ColumnDataEnd / 6;
    places.Balancing = true;
    const TScrutinyOutcome out = ScanColumnFile1X2(reader, TGame::Totocalcio, texts, places);
    return HashOf(out.PointCounts, out.Lines);
}

uint64_t ReferenceHash(const std::string& path)
{
    static std::string seen;
    static uint64_t hash = 0;
    if (seen != path) {
        hash = ReferenceScan(path);
        seen = path;
    }
    return hash;
}

void BM_PlainLoopReference(benchmark::State& state)
{
    const std::string& path = Files().plain;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferenceScan(path));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(PlainColumns()));
}
BENCHMARK(BM_PlainLoopReference)->Unit(benchmark::kMillisecond);

void BM_ScrutinyPlainFile(benchmark::State& state)
{
    const std::string& path = Files().plain;
    const uint64_t expected = ReferenceHash(path);
    for (auto _ : state)
        if (ProgramScan(path) != expected) {
            state.SkipWithError("the scan's counts or lines differ from the plain loop's");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(PlainColumns()));
}
BENCHMARK(BM_ScrutinyPlainFile)->Unit(benchmark::kMillisecond);

void BM_ScrutinyCondensedFile(benchmark::State& state)
{
    const std::string& path = Files().condensed;
    const uint64_t expected = ReferenceHash(path);
    for (auto _ : state)
        if (ProgramScan(path) != expected) {
            state.SkipWithError("the scan's counts or lines differ from the plain loop's");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(CondensedRecords()));
}
BENCHMARK(BM_ScrutinyCondensedFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
