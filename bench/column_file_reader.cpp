// How fast a column file of the whole 13-match system (1,594,323 columns, 9.6 MB) is read back:
// record by record into the work area, in blocks, page by page for the viewer, plain and scrambled;
// and its split into 81 files. The plain reference reads the plain file's bytes in blocks with the
// C library. Every run checks what it read against the records this file wrote (their hash, or each
// page against the columns at its place) and fails on a difference. "--smoke" runs each once on the first 59,049 columns.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/whole_system_file.h"
#include "core/column_file_reader.h"
#include "core/column_scrambling.h"
#include "core/column_work.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "slips/column_view_pages.h"
#include "systems/column_file_split.h"
#include "tv/sound.h"
#include "ui/shell_state.h"

namespace {

// The whole system, or for the smoke run its first 59,049 columns (matches 11..13 all 1).
size_t Columns()
{
    return SmokeRun() ? 59049 : 1594323;
}

uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t n)
{
    if (h == 0)
        h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Column c of the file: match m (from 0) holds sign (c / 3^m) mod 3, as a sign set 1, 2 or 4.
bool PageHoldsItsColumns(uint64_t endPosition, int rows)
{
    const auto& page = RunRecords().ViewPageBuffer;
    const int64_t first = int64_t(endPosition / 6) - rows;
    if (first < 0)
        return false;
    for (int i = 0; i < rows; ++i) {
        uint64_t c = uint64_t(first + i);
        for (int m = 0; m < 13; ++m, c /= 3)
            if (page[size_t(i)][size_t(m)] != (1u << (c % 3)))
                return false;
    }
    return true;
}

struct TBenchFiles {
    TBenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        std::vector<uint8_t> bytes = WholeSystemRecords(Columns());
        RecordsHash = Fnv1a(0, bytes.data(), bytes.size());
        Write(plain = dir + "PIENO.SCH", bytes, 13);
        TColumnScrambler(21).Scramble(bytes.data(), bytes.size());
        Write(scrambled = dir + "CIFRATO.SCH", bytes, WithColumnFileKey(13, 21));
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Totocalcio;
        SetDelaysEnabled(false);
    }
    ~TBenchFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Write(const std::string& path, std::vector<uint8_t> bytes, uint16_t flags)
    {
        WriteColumnFile(path, std::move(bytes), uint32_t(Columns()), flags);
    }
    std::string dir, plain, scrambled;
    uint64_t RecordsHash = 0;
};

TBenchFiles& Files()
{
    static TBenchFiles files;
    return files;
}


bool SameRecords(benchmark::State& state, uint64_t hash, size_t n)
{
    const bool same = n == Columns() && hash == Files().RecordsHash;
    if (!same)
        state.SkipWithError("what was read differs from the records written");
    return same;
}

const std::string& FileOf(const benchmark::State& state)
{
    return state.range(0) ? Files().scrambled : Files().plain;
}

void Open(benchmark::State& state, TColumnFileReader& reader)
{
    if (!reader.Open(FileOf(state)) || reader.CheckColumnFileTrailer())
        state.SkipWithError("the column file cannot be read");
}

void BM_ReadRecordByRecord(benchmark::State& state)
{
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        uint64_t hash = 0;
        size_t n = 0;
        while (reader.ReadWorkColumn()) {
            uint8_t record[6];
            const auto& masks = ColumnWork().WorkColumnMasks;
            for (int w = 0; w < 3; ++w) {
                record[2 * w] = uint8_t(masks[size_t(w)]);
                record[2 * w + 1] = uint8_t(masks[size_t(w)] >> 8);
            }
            hash = Fnv1a(hash, record, 6);
            if (++n == Columns()) break;
        }
        if (!SameRecords(state, hash, n)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadRecordByRecord)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

void BM_ReadInBlocks(benchmark::State& state)
{
    std::vector<uint8_t> block(6 * 10000);
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        uint64_t hash = 0;
        size_t done = 0;
        while (done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            if (!reader.ReadColumnRecords(block.data(), 6, n)) break;
            hash = Fnv1a(hash, block.data(), n * 6);
            done += n;
        }
        if (!SameRecords(state, hash, done)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadInBlocks)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

void BM_PageThroughTheViewer(benchmark::State& state)
{
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        TColumnViewPages r(reader);
        bool same = true;
        do {
            r.ReadNextColumnPage();
            same = same && PageHoldsItsColumns(reader.Position(), r.ViewPageColumnCount);
        } while (r.PrintStopState == psReading);
        if (!same || r.SlipsReadCount != (Columns() + 15) / 16 * 4) {
            state.SkipWithError("a page differs from the columns at its place, or pages are missing");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PageThroughTheViewer)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// Backwards from the end to the start, page by page: each page is found again at its place.
void BM_PageBackwards(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        TColumnViewPages r(reader);
        reader.Seek(uint64_t(reader.ColumnDataEnd));
        r.SlipsReadCount = uint32_t((Columns() + 15) / 16 * 4);
        state.ResumeTiming();
        uint32_t before;
        bool same = true;
        int pages = 0;
        do {
            before = r.SlipsReadCount;
            r.ReadPreviousColumnPage();
            if (r.SlipsReadCount != before) {
                same = same && PageHoldsItsColumns(reader.Position(), r.ViewPageColumnCount);
                ++pages;
            }
        } while (r.SlipsReadCount != before);
        if (!same || pages == 0) {
            state.SkipWithError("a page read backwards differs from the columns at its place");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PageBackwards)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

void BM_SplitIntoEightyOne(benchmark::State& state)
{
    const std::string parts = Files().dir + "PARTI/";
    std::filesystem::create_directories(parts);
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        SplitOpenColumnFile(reader, splitEightyOne, FileOf(state), parts);
        state.PauseTiming();
        uint64_t bytes = 0;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(parts)) {
            bytes += entry.file_size() - 6;
            ++files;
        }
        std::filesystem::remove_all(parts);
        std::filesystem::create_directories(parts);
        const bool same = files == 81 && bytes == Columns() * 6;
        if (!same)
            state.SkipWithError("the 81 parts do not hold every column once");
        state.ResumeTiming();
        if (!same) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_SplitIntoEightyOne)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// The reference: the plain file's records read in blocks with the C library and hashed.
void BM_PlainRead(benchmark::State& state)
{
    std::vector<uint8_t> block(6 * 10000);
    for (auto _ : state) {
        std::FILE* f = std::fopen(Files().plain.c_str(), "rb");
        uint64_t hash = 0;
        size_t done = 0;
        while (f && done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            if (std::fread(block.data(), 6, n, f) != n) break;
            hash = Fnv1a(hash, block.data(), n * 6);
            done += n;
        }
        if (f) std::fclose(f);
        if (!SameRecords(state, hash, done)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
