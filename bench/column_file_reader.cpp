// How fast a column file of the whole 13-match system (1,594,323 columns, 9.6 MB) is read back:
// record by record into the work area, in blocks, page by page for the viewer, plain and scrambled;
// and its split into 81 files.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

constexpr size_t kColumns = 1594323;

struct TBenchFiles {
    TBenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        std::vector<uint8_t> bytes;
        bytes.reserve(kColumns * 6 + 6);
        std::vector<int> digit(13, 0);
        for (size_t c = 0; c < kColumns; ++c) {
            uint16_t masks[3] = {0, 0, 0};
            for (int m = 0; m < 13; ++m) masks[digit[size_t(m)]] |= uint16_t(1u << m);
            for (uint16_t w : masks) {
                bytes.push_back(uint8_t(w));
                bytes.push_back(uint8_t(w >> 8));
            }
            for (int m = 0; m < 13 && ++digit[size_t(m)] == 3; ++m) digit[size_t(m)] = 0;
        }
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
        const uint32_t n = uint32_t(kColumns);
        for (uint16_t w : {uint16_t(n & 0xFFFF), uint16_t(n >> 16), flags}) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string dir, plain, scrambled;
};

TBenchFiles& Files()
{
    static TBenchFiles files;
    return files;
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
        uint32_t signs = 0;
        size_t n = 0;
        while (reader.ReadWorkColumn()) {
            signs ^= ColumnWork().WorkColumnMasks[0];
            if (++n == kColumns) break;
        }
        benchmark::DoNotOptimize(signs);
        if (n != kColumns) state.SkipWithError("short read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColumns));
}
BENCHMARK(BM_ReadRecordByRecord)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

void BM_ReadInBlocks(benchmark::State& state)
{
    std::vector<uint8_t> block(6 * 10000);
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        uint32_t signs = 0;
        for (size_t done = 0; done < kColumns;) {
            const size_t n = std::min<size_t>(10000, kColumns - done);
            if (!reader.ReadColumnRecords(block.data(), 6, n)) {
                state.SkipWithError("short read");
                break;
            }
            for (size_t i = 0; i < n; ++i) signs ^= block[6 * i];
            done += n;
        }
        benchmark::DoNotOptimize(signs);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColumns));
}
BENCHMARK(BM_ReadInBlocks)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

void BM_PageThroughTheViewer(benchmark::State& state)
{
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        TColumnViewPages r(reader);
        do r.ReadNextColumnPage();
        while (r.PrintStopState == psReading);
        if (r.SlipsReadCount != (kColumns + 15) / 16 * 4) state.SkipWithError("pages missing");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColumns));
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
        r.SlipsReadCount = uint32_t((kColumns + 15) / 16 * 4);
        state.ResumeTiming();
        uint32_t before;
        do {
            before = r.SlipsReadCount;
            r.ReadPreviousColumnPage();
        } while (r.SlipsReadCount != before);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColumns));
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
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColumns));
}
BENCHMARK(BM_SplitIntoEightyOne)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
