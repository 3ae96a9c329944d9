// How fast an Enalotto system prints on slips: 200,000 columns of 6 to 9 numbers, two a slip, printed by
// the HP lengthwise driver (PCL, the standard slip) into a sink that only hashes the printer's bytes.
// The reference is a plain loop of its own that reads the file with the C library and writes the same
// PCL stream: the set-up, each slip's top move, heading with its cost, the two panels of 15 rows and
// the form feed. Each run fails when the hash of the bytes differs from the reference's. The range
// leaves the last slip out, so that no receipt page is printed. "--smoke" prints 2,000 columns.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/printed_bytes_hash.h"
#include "core/byte_sink.h"
#include "core/column_file_reader.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/printer_text.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "ui/shell_state.h"

namespace {

constexpr int HPVerticalModel = 12;
constexpr int64_t Price = 800;

size_t Columns()
{
    return SmokeRun() ? 2000 : 200000;
}

uint64_t Fnv(uint64_t h, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Column c: 6 + c mod 4 numbers, the first (c * 7) mod 80 + 1, then every (c mod 3) + 1 after it.
std::vector<uint8_t> FileBytes(size_t columns)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(columns * 12 + 6);
    for (size_t c = 0; c < columns; ++c) {
        uint16_t words[6] = {};
        const int count = 6 + int(c % 4), step = int(c % 3) + 1;
        int n = int(c * 7 % 60) + 1;
        for (int k = 0; k < count; ++k, n += step) words[(n - 1) / 15] |= uint16_t(1u << ((n - 1) % 15));
        for (uint16_t w : words) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
    }
    const uint32_t n = uint32_t(columns);
    for (uint16_t w : {uint16_t(n & 0xFFFF), uint16_t(n >> 16), uint16_t(6)}) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

struct TBenchFile {
    TBenchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-enalotto-slips-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        path = dir + "GRANDE.SCH";
        const std::vector<uint8_t> bytes = FileBytes(Columns());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Enalotto;
        SystemState().CostPerColumn[size_t(TGame::Enalotto)] = int16_t(Price);
        TGamePrinterRecord printer = GamePrinter(TGame::Enalotto);
        printer.SlipModel = HPVerticalModel;
        SetGamePrinter(TGame::Enalotto, printer);
    }
    ~TBenchFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, path;
};

TBenchFile& File()
{
    static TBenchFile file;
    return file;
}

int32_t Slips()
{
    return int32_t(Columns() / 2);
}

// The plain loop's PCL.
struct TPcl {
    uint64_t h = 14695981039346656037ull;
    void Put(const std::string& s) { h = Fnv(h, reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
};

uint64_t PlainPrint()
{
    std::FILE* f = std::fopen(File().path.c_str(), "rb");
    if (!f) return 0;
    static const int64_t sixes[11] = {0, 0, 0, 0, 0, 0, 1, 7, 28, 84, 210};
    TPcl out;
    out.Put("\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T\x1B&l21C\x1B&k12H");
    const std::string crlf = "\r\n", p = "\x1B*p10X", shortEnd = "\x1B&l20C\r\n\x1B&l21C";
    const int32_t slips = Slips();
    uint8_t record[24];
    for (int32_t n = 1; n < slips; ++n) {
        if (std::fread(record, 1, 24, f) != 24) break;
        bool has[2][91] = {};
        int64_t cost = 0;
        for (int c = 0; c < 2; ++c) {
            int count = 0;
            for (int w = 0; w < 6; ++w) {
                const unsigned word = unsigned(record[12 * c + 2 * w] | (record[12 * c + 2 * w + 1] << 8));
                for (int b = 0; b < 15; ++b)
                    if (word >> b & 1) has[c][15 * w + b + 1] = true, ++count;
            }
            cost += sixes[count] * Price;
        }
        out.Put("\x1B*p135Y" + p + "GRANDE/" + std::to_string(n) + " di " + std::to_string(slips) + "/" + std::to_string(cost) +
                crlf + crlf + crlf + p + crlf + shortEnd);
        for (int r = 1; r <= 15; ++r) {
            std::string line = p;
            for (int c = 0; c < 2; ++c) {
                for (int place = 0; place < 6; ++place) line += has[c][15 * place + r] ? "\xDC " : "  ";
                if (c == 0) line += "\x1B&k11H  \x1B&k12H  ";
            }
            line += r == 3 || r == 5 || r == 8 || r == 9 || r == 11 || r == 13 || r == 15 ? shortEnd : crlf;
            out.Put(line);
        }
        out.Put("\x0C");
    }
    std::fclose(f);
    return out.h;
}

// The printer's bytes hashed as they come.
// The program's print of slips 1..slips - 1 of the file by the HP lengthwise driver.
uint64_t ProgramPrint(uint64_t& bytes)
{
    TColumnFileReader reader(TGame::Enalotto);
    if (!reader.Open(File().path) || reader.CheckColumnFileTrailer()) return 0;
    TSlipPrintState& s = SlipPrint();
    s.SettingsVariant = 3;
    s.SlipModel = HPVerticalModel;
    s.SlipType = 0;
    BeginSlipPrint(TGame::Enalotto, reader, "GRANDE", 2);
    TSlipPrintSettingsRecord record;
    record.FirstSlip = "1";
    record.LastSlip = std::to_string(Slips() - 1);
    record.ColumnsPerSlip = "2";
    record.LeftOffset = "10";
    record.TopOffset = "135";
    record.RowPitch = "21";
    record.PrintMode = 1;
    SlipPrintSettingsBytes(3, HPVerticalModel) = record.Encode();
    TPrintedBytesHash hash;
    TSlipDriverCall call;
    call.Game = TGame::Enalotto;
    call.Model = HPVerticalModel;
    call.SettingsVariant = 3;
    HashSlipDriverRun(call, hash);
    bytes = hash.Bytes;
    s.ColumnFileStream = nullptr;
    return hash.Value;
}

uint64_t Reference()
{
    static uint64_t h = PlainPrint();
    return h;
}

void BM_PlainLoopEnalottoHPSlips(benchmark::State& state)
{
    for (auto _ : state) {
        const uint64_t h = PlainPrint();
        benchmark::DoNotOptimize(h);
        if (h == 0) state.SkipWithError("the column file cannot be read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainLoopEnalottoHPSlips)->Unit(benchmark::kMillisecond);

void BM_PrintEnalottoHPSlips(benchmark::State& state)
{
    const uint64_t want = Reference();
    uint64_t bytes = 0;
    for (auto _ : state) {
        if (ProgramPrint(bytes) != want) {
            state.SkipWithError("the printed bytes differ from the plain loop's");
            break;
        }
    }
    state.counters["slips"] = double(Slips() - 1);
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PrintEnalottoHPSlips)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
