// How fast a Lotto system prints on coupons: 100,000 columns of 5 to 10 numbers on Bari, Roma and
// "TUTTE", one a coupon, printed by the generic driver across (ESC/P bit images, the heaviest coupon)
// into a sink that only hashes the printer's bytes, with the stakes dialog answered by boxes set
// beforehand. The reference is a plain loop of its own that reads the file with the C library and
// writes the same stream: the set-up, each coupon's top move, heading, nine lines of numbers, wheel
// and amounts, the Venezia and "TUTTE" lines and the form feed. Each run fails when the hash of the
// bytes differs from the reference's. "--smoke" prints 1,000 columns.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/printed_bytes_hash.h"
#include "bench/whole_system_file.h"
#include "core/byte_sink.h"
#include "core/column_file_reader.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/lotto_stakes.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "tv/commands.h"
#include "ui/shell_state.h"

namespace {

constexpr int GenericHorizontalModel = 1;
constexpr uint16_t Wheels = 0x0001 | 0x0080 | 0x0400;
// Total 7000: estratto 2550, ambo 2550, terno 1900.
constexpr uint16_t StakeBoxes[6] = {0x0003 | 0x0008, 0x0080 | 0x0020 | 0x0001, 0x0080 | 0x0020 | 0x0001,
                                    0x0040 | 0x0020 | 0x0010, 0, 0};
constexpr int32_t Stakes[6] = {7000, 2550, 2550, 1900, 0, 0};

size_t Columns()
{
    return SmokeRun() ? 1000 : 100000;
}

uint64_t Fnv(uint64_t h, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Column c: 5 + c mod 6 numbers, the first (c * 7) mod 40 + 1, then every (c mod 5) + 1 after it.
std::vector<uint8_t> Records(size_t columns)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(columns * 12 + 6);
    for (size_t c = 0; c < columns; ++c) {
        uint16_t words[6] = {};
        const int count = 5 + int(c % 6), step = int(c % 5) + 1;
        int n = int(c * 7 % 40) + 1;
        for (int k = 0; k < count; ++k, n += step) words[(n - 1) / 15] |= uint16_t(1u << ((n - 1) % 15));
        for (uint16_t w : words) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
    }
    return bytes;
}

struct TBenchFile {
    TBenchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-lotto-coupons-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        path = dir + "GRANDE.SCH";
        WriteColumnFile(path, Records(Columns()), uint32_t(Columns()), Wheels);
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Lotto;
        // the stakes file goes beside the column file
        GameSettings(TGame::Lotto).SystemsDir.Assign(dir);
        SystemState().SystemFileNames[size_t(TGame::Lotto)] = "GRANDE.LOT";
        TGamePrinterRecord printer = GamePrinter(TGame::Lotto);
        printer.SlipModel = GenericHorizontalModel;
        SetGamePrinter(TGame::Lotto, printer);
        // the stakes dialog closes with OK on the boxes it was given
        for (int e = 0; e < 6; ++e) LottoStakes().StakeBoxes[size_t(e)] = StakeBoxes[e];
        PrintServices().ResourceDialog = [](const std::string&, void*, size_t) { return uint16_t(cmOK); };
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

// The plain loop's ESC/P.
struct TEscP {
    uint64_t h = 14695981039346656037ull;
    void Put(const std::string& s) { h = Fnv(h, reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
};

uint64_t PlainPrint()
{
    std::FILE* f = std::fopen(File().path.c_str(), "rb");
    if (!f) return 0;
    static const int32_t values[20] = {50000, 40000, 30000, 20000, 10000, 5000, 4000, 3000, 2000, 1000,
                                       500,   400,   300,   200,   100,   50,   40,   30,   20,   10};
    const std::string mark("\x3F\x3F\x3F\x3F\x3F\x3F\0\0\0\0", 10), empty(10, '\0'), crlf = "\r\n", left(10, ' ');
    auto image = [](size_t n) { return std::string("\x1BK") + char(n & 0xFF) + char(n >> 8); };
    TEscP out;
    out.Put(std::string("\x1B@\x0F", 3));
    uint8_t record[12];
    for (size_t n = 1; n <= Columns(); ++n) {
        if (std::fread(record, 1, 12, f) != 12) break;
        bool has[91] = {};
        for (int w = 0; w < 6; ++w) {
            const unsigned word = unsigned(record[2 * w] | (record[2 * w + 1] << 8));
            for (int b = 0; b < 15; ++b)
                if (word >> b & 1) has[15 * w + b + 1] = true;
        }
        std::string page = "\x1B" "3\x87\r\n\x1B" "3\x15" + left + "GRANDE/" + std::to_string(n) + "/7000" + crlf + crlf;
        for (int r = 1; r <= 9; ++r) {
            page += left + image(130);
            for (int k = 1; k <= 10; ++k) page += has[(r - 1) * 10 + k] ? mark : empty;
            page += empty + empty + ((Wheels >> (r - 1) & 1) ? mark : empty);
            if (r <= 6) {
                page += image(242) + empty + empty + empty;
                int32_t amount = Stakes[r - 1];
                for (int v = 0; v < 20; ++v) {
                    if (amount >= values[v]) {
                        page += mark;
                        amount -= values[v];
                    } else {
                        page += empty;
                    }
                    if (v == 4) page += std::string(5, '\0');
                    if (v == 9) page += std::string(4, '\0');
                    if (v == 14) page += std::string(3, '\0');
                }
            }
            page += crlf;
        }
        page += left + image(130);
        for (int k = 0; k < 12; ++k) page += empty;
        page += ((Wheels >> 9 & 1) ? mark : empty) + crlf + crlf + crlf + left + image(130);
        for (int k = 0; k < 12; ++k) page += empty;
        page += ((Wheels >> 10 & 1) ? mark : empty) + "\x0C";
        out.Put(page);
    }
    std::fclose(f);
    return out.h;
}

// The printer's bytes hashed as they come.
// The program's print of every coupon of the file by the generic driver across.
uint64_t ProgramPrint(uint64_t& bytes)
{
    TColumnFileReader reader(TGame::Lotto);
    if (!reader.Open(File().path) || reader.CheckColumnFileTrailer()) return 0;
    TSlipPrintState& s = SlipPrint();
    const int variant = GameNumber(TGame::Lotto);
    s.SettingsVariant = variant;
    s.SlipModel = GenericHorizontalModel;
    s.SlipType = 0;
    BeginSlipPrint(TGame::Lotto, reader, "GRANDE", 1);
    TSlipPrintSettingsRecord record;
    record.FirstSlip = "1";
    record.LastSlip = std::to_string(Columns());
    record.ColumnsPerSlip = "1";
    record.LeftOffset = "10";
    record.TopOffset = "135";
    record.RowPitch = "21";
    record.PrintMode = 1;
    SlipPrintSettingsBytes(variant, GenericHorizontalModel) = record.Encode();
    TPrintedBytesHash hash;
    TSlipDriverCall call;
    call.Game = TGame::Lotto;
    call.Model = GenericHorizontalModel;
    call.SettingsVariant = variant;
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

void BM_PlainLoopLottoCoupons(benchmark::State& state)
{
    for (auto _ : state) {
        const uint64_t h = PlainPrint();
        benchmark::DoNotOptimize(h);
        if (h == 0) state.SkipWithError("the column file cannot be read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainLoopLottoCoupons)->Unit(benchmark::kMillisecond);

void BM_PrintLottoCoupons(benchmark::State& state)
{
    const uint64_t want = Reference();
    uint64_t bytes = 0;
    for (auto _ : state) {
        if (ProgramPrint(bytes) != want) {
            state.SkipWithError("the printed bytes differ from the plain loop's");
            break;
        }
    }
    state.counters["coupons"] = double(Columns());
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PrintLottoCoupons)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
