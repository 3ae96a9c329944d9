// How fast a big Totocalcio system prints on a slip printer: the whole 13-match system as 1,594,323
// plain columns, five a slip, through the Epson LX/FX driver across (the most used dot-matrix model),
// every byte hashed where the printer would take it. The reference is a plain loop of its own that
// reads the file with the C library, cuts the same slips and writes the printer's bytes itself. Each
// run fails when the hash of the printer's bytes differs from the reference's.
// "--smoke" runs each once on the first 59,049 columns.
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
#include "bench/whole_system_file.h"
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

constexpr int PerSlip = 5;
constexpr int64_t Price = 800;
constexpr int Model = 2;  // "Epson LX/FX in Orizzontale"
constexpr int Left = 10, Top = 135, Pitch = 21;
const char* const Name = "PIENO";

size_t Columns()
{
    return SmokeRun() ? 59049 : 1594323;
}

struct TBenchFile {
    TBenchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-print-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        path = dir + Name + ".SCH";
        WriteColumnFile(path, WholeSystemRecords(Columns(), 13), uint32_t(Columns()), 13);
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Totocalcio;
        SystemState().CostPerColumn[size_t(TGame::Totocalcio)] = int16_t(Price);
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

// The plain loop: the slips cut from the count, the records read in blocks, and the printer's bytes
// of the slips across: the set-up with the downloaded mark, the top move, the label, a line a match
// of three cells a column, the label again, the form feed.
TPrintedBytesHash PlainPrint(const std::string& path)
{
    TPrintedBytesHash hash;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return hash;
    std::fseek(f, 0, SEEK_END);
    const int64_t columns = (std::ftell(f) - 6) / 6;
    std::fseek(f, 0, SEEK_SET);
    std::vector<int> sizes;
    for (int64_t left = columns; left > 0;) {
        int n = int(std::min<int64_t>(PerSlip, left));
        if (left - n == 1 && n > 1 && left == PerSlip + 1) --n;
        sizes.push_back(n);
        left -= n;
    }
    std::string out = "\x1b@\x1b!";
    out += '\0';
    out += "\x1b:";
    out.append(3, '\0');
    out += "\x1b&";
    out += '\0';
    out += "\x3e\x3e\x8b";
    out.append(11, '\xff');
    out += "\x1b%\x01";
    hash.Add(reinterpret_cast<const uint8_t*>(out.data()), out.size());
    std::vector<uint8_t> block(6 * 8192);
    size_t have = 0, at = 0;
    uint8_t cells[PerSlip][13];
    const std::string margin(Left, ' ');
    for (size_t s = 0; s < sizes.size(); ++s) {
        const int n = sizes[s];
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
                cells[c][m] = uint8_t(((one >> m) & 1) | (((x >> m) & 1) << 1) | (((two >> m) & 1) << 2));
                const int signs = (cells[c][m] & 1) + ((cells[c][m] >> 1) & 1) + ((cells[c][m] >> 2) & 1);
                factor *= signs;
            }
            cost += factor * Price;
        }
        const std::string label = "\x0f" + std::string(Name) + "/" + std::to_string(s + 1) + " di " +
                                  std::to_string(sizes.size()) + "/" + std::to_string(cost) + "\r\n\x12";
        out.clear();
        out += "\x1b\x33";
        out += char(Top);
        out += "\r\n\x1b\x33";
        out += char(Pitch);
        out += label + "\r\n\r\n";
        for (int m = 0; m < 13; ++m) {
            out += margin;
            for (int c = 0; c < n; ++c)
                for (int sign = 0; sign < 3; ++sign) {
                    out += (cells[c][m] >> sign) & 1 ? '>' : ' ';
                    out += "\x1bM \x1bP";
                }
            out += "\r\n";
        }
        out += margin + std::string(24, ' ') + label + "\x0c";
        hash.Add(reinterpret_cast<const uint8_t*>(out.data()), out.size());
    }
    out = "\x1b%";
    out += '\0';
    hash.Add(reinterpret_cast<const uint8_t*>(out.data()), out.size());
    std::fclose(f);
    return hash;
}

// Where the driver's bytes go: hashed as they arrive.
// The program's print of the file on the model, as the print command runs its driver.
TPrintedBytesHash ProgramPrint(const std::string& path)
{
    TPrintedBytesHash hash;
    TGamePrinterRecord printer = GamePrinter(TGame::Totocalcio);
    printer.SlipModel = Model;
    SetGamePrinter(TGame::Totocalcio, printer);
    TColumnFileReader reader(TGame::Totocalcio);
    if (!reader.Open(path) || reader.CheckColumnFileTrailer()) return hash;
    SlipPrint() = TSlipPrintState();
    SlipPrint().SettingsVariant = 1;
    SlipPrint().SlipModel = Model;
    BeginSlipPrint(TGame::Totocalcio, reader, Name, PerSlip);
    TSlipPrintSettingsRecord settings;
    settings.FirstSlip = "1";
    settings.LastSlip = std::to_string(SlipPrint().SlipCount);
    settings.ColumnsPerSlip = std::to_string(PerSlip);
    settings.LeftOffset = std::to_string(Left);
    settings.TopOffset = std::to_string(Top);
    settings.RowPitch = std::to_string(Pitch);
    settings.PrintMode = 1;
    SlipPrintSettingsBytes(1, Model) = settings.Encode();
    TSlipDriverCall call;
    call.Game = TGame::Totocalcio;
    call.Model = Model;
    call.SettingsVariant = 1;
    const bool whole = HashSlipDriverRun(call, hash) && SlipPrint().PrintStopState == psPrinting;
    SlipPrint().ColumnFileStream = nullptr;
    if (!whole) hash.Value = 0;
    return hash;
}

const TPrintedBytesHash& Reference()
{
    static TPrintedBytesHash ref = PlainPrint(File().path);
    return ref;
}

void BM_PlainLoopPrint(benchmark::State& state)
{
    for (auto _ : state) {
        const TPrintedBytesHash h = PlainPrint(File().path);
        benchmark::DoNotOptimize(h.Value);
        if (h.Bytes == 0) state.SkipWithError("the column file cannot be read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Reference().Bytes));
}
BENCHMARK(BM_PlainLoopPrint)->Unit(benchmark::kMillisecond);

void BM_PrintSlipsHorizontalTotocalcio(benchmark::State& state)
{
    const TPrintedBytesHash& ref = Reference();
    for (auto _ : state) {
        const TPrintedBytesHash h = ProgramPrint(File().path);
        if (h.Value != ref.Value || h.Bytes != ref.Bytes) {
            state.SkipWithError("the printer's bytes differ from the plain loop's");
            break;
        }
    }
    state.counters["printer_bytes"] = double(ref.Bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ref.Bytes));
}
BENCHMARK(BM_PrintSlipsHorizontalTotocalcio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
