// How fast a Totip system prints on the dot-matrix printer fed sideways: the whole 12-race system
// (531,441 plain columns, 66,431 slips of 8 columns) read, costed and printed by the driver with the
// Corsa+ on races 3 and 9, into a sink that hashes the printer's bytes. The reference is a plain loop
// of its own that reads the file with the C library and writes the same slips byte for byte. Each
// run compares the hash and the length of the bytes with the reference's and fails on a difference.
// "--smoke" runs each once on the first 6,561 columns.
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
#include "core/forecast_1x2.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "tv/commands.h"
#include "ui/shell_state.h"

namespace {

// The whole system does not divide evenly by this: 531,441 columns give 66,430 full slips and one
// of a single column, so the short last slip is tested on each run. The smoke run ends the same
// way, with 820 full slips and one column over.
constexpr int PerSlip = 8;
constexpr int64_t Price = 800;
// Both prints take their layout from these. PlainPrint puts them into braced lists of bytes, so a
// value above 255 would not compile.
constexpr int Left = 10, Top = 135, Pitch = 21, Spacing = 1;
constexpr int Model = 2;  // Epson LX/FX across

// Powers of three, 3^8 and 3^12. The first race changes fastest in the records, so in the smoke
// run the last four races hold the sign 1 throughout.
size_t Columns()
{
    return SmokeRun() ? 6561 : 531441;
}

// Besides the file, the constructor sets the program's global state for Totip, which ProgramPrint
// relies on: File() must have been called before the driver runs.
struct TBenchFile {
    TBenchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-totip-bench-XXXXXX").string();
        // mkdtemp writes the final name over the six X's, so it needs a writable buffer ending in
        // a zero byte.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        path = dir + "TOTIP.SCH";
        WriteColumnFile(path, WholeSystemRecords(Columns(), 12), uint32_t(Columns()), 12);
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Totip;
        SystemState().CostPerColumn[size_t(TGame::Totip)] = int16_t(Price);
        // Two, to agree with the two bits that ProgramPrint sets in RaceMask.
        SignForecastTables().PlusRaceCount = 2;
        TPrintServices& s = PrintServices();
        // Answers a request for a number with the spacing that Cell uses, so the run waits for no
        // dialog and both prints leave the same gap between cells.
        s.InputNumber = [](const TRect&, const std::string&, const std::string&, std::string& text, uint8_t, uint16_t,
                           uint16_t) {
            text = std::to_string(Spacing);
            return uint16_t(cmOK);
        };
        s.MessageBox = [](const std::string&, uint16_t) { return uint16_t(cmOK); };
    }
    ~TBenchFile()
    {
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, path;
};

TBenchFile& File()
{
    // Built on the first call and kept until the program exits, so both benchmarks read one file.
    static TBenchFile file;
    return file;
}

// ----- the plain loop -----

struct TOut {
    std::vector<uint8_t> buf;
    TPrintedBytesHash hash;
    void Put(std::initializer_list<uint8_t> b) { buf.insert(buf.end(), b); }
    void Put(const std::string& s) { buf.insert(buf.end(), s.begin(), s.end()); }
    void Flush()
    {
        hash.Add(buf.data(), buf.size());
        buf.clear();
    }
};

// The gap is a graphics command whose two count bytes announce Spacing columns, followed by that
// many empty ones. The count and the loop must agree, or the printer would take the next
// characters as dots. With a spacing of 1, a marked cell is '<', 1B, 59, 01, 00, 00.
void Cell(TOut& o, bool marked)
{
    o.Put({uint8_t(marked ? '<' : ' '), 0x1B, 'Y', Spacing, 0x00});
    for (int i = 0; i < Spacing; ++i) o.Put({0x00});
}

TPrintedBytesHash PlainPrint(const std::string& path)
{
    TOut o;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // The last 6 bytes are the trailer, not a column: 39,372 bytes give 6,561 columns.
    int64_t left = (size - 6) / 6;
    // The order matters: the built-in characters are copied to the printer's memory first, then
    // '<' alone is redefined as a solid mark by the 11 bytes that follow, and last the copied set
    // is switched on. Copying after the redefinition would wipe out the mark.
    o.Put({0x1B, '@', 0x1B, '!', 0x00, 0x1B, ':', 0x00, 0x00, 0x00, 0x1B, '&', 0x00, '<', '<', 0x8B});
    for (int i = 0; i < 11; ++i) o.Put({0xFF});
    o.Put({0x1B, '%', 0x01});
    std::vector<uint8_t> records(6 * PerSlip);
    uint8_t sets[PerSlip][12];
    for (int32_t n = 1; left > 0; ++n) {
        const int columns = int(std::min<int64_t>(PerSlip, left));
        left -= columns;
        if (std::fread(records.data(), 6, size_t(columns), f) != size_t(columns)) break;
        int64_t cost = 0;
        for (int c = 0; c < columns; ++c) {
            const uint8_t* r = records.data() + 6 * c;
            const unsigned one = unsigned(r[0] | (r[1] << 8)), x = unsigned(r[2] | (r[3] << 8)), two = unsigned(r[4] | (r[5] << 8));
            int64_t factor = 1;
            for (int p = 0; p < 12; ++p) {
                // Turns the three words by sign into one set by race: bit 0 for 1, bit 1 for X,
                // bit 2 for 2. A race with 1 and 2 gives 5 and doubles the factor.
                sets[c][p] = uint8_t(((one >> p) & 1) | (((x >> p) & 1) << 1) | (((two >> p) & 1) << 2));
                factor *= ((sets[c][p] & 1) + ((sets[c][p] >> 1) & 1) + ((sets[c][p] >> 2) & 1));
            }
            // In this file each race has one sign, so the factor stays 1: a full slip costs 8 x
            // 800 = 6400 and the last one 800.
            cost += factor * Price;
        }
        // The line spacing is set to the top offset for one line feed only, then put back to the
        // row pitch.
        o.Put({0x1B, '3', Top, 0x0D, 0x0A, 0x1B, '3', Pitch});
        // The "\x0F" stands apart from "BENCH/" because a hex escape takes in all hex digits after
        // it and would swallow the B and the E. The first full slip reads BENCH/1/6400.
        o.Put(std::string(Left, ' ') + "\x0F" + "BENCH/" + std::to_string(n) + "/" + std::to_string(cost) + "\x12\r\n");
        o.Put({0x1B, '3', Pitch / 2, 0x0D, 0x0A, 0x1B, '3', Pitch});
        for (int p = 0; p < 12; ++p) {
            o.Put(std::string(Left, ' '));
            for (int c = 0; c < columns; ++c) {
                for (int s = 0; s < 3; ++s) Cell(o, (sets[c][p] >> s) & 1);
                // A gap of two dot columns between the fourth and fifth columns of the slip. The
                // Corsa+ row has it after cell 12, the same place, as a column is three cells
                // wide.
                if (c == 3) o.Put({0x1B, 'Y', 0x02, 0x00, 0x00, 0x00});
            }
            // The feeds after the eighth and eleventh races are 2 units shorter, 19 instead of 21.
            if (p == 7 || p == 10)
                o.Put({0x1B, '3', Pitch - 2, 0x0D, 0x0A, 0x1B, '3', Pitch});
            else
                o.Put({0x0D, 0x0A});
        }
        o.Put(std::string(Left, ' '));
        // races 3 and 9: the cells 8 + 3 and 8 + 9
        for (int cell = 1; cell <= 24; ++cell) {
            Cell(o, cell == 11 || cell == 17);
            if (cell == 12) o.Put({0x1B, 'Y', 0x02, 0x00, 0x00, 0x00});
        }
        o.Put({0x0D, 0x0A, 0x0C});
        o.Flush();
    }
    std::fclose(f);
    // Goes back to the built-in characters. The bytes enter the hash only with the Flush that
    // follows.
    o.Put({0x1B, '%', 0x00});
    o.Flush();
    return o.hash;
}

// ----- the program's driver -----

TPrintedBytesHash ProgramPrint(const std::string& path)
{
    TPrintedBytesHash hash;
    TColumnFileReader reader(TGame::Totip);
    // On failure the hash goes back with nothing added, which the benchmark reports as a
    // difference.
    if (!reader.Open(path) || reader.CheckColumnFileTrailer()) return hash;
    TSlipPrintState& s = SlipPrint();
    // The state is shared and outlives a run, so each run starts from a fresh one.
    s = TSlipPrintState();
    s.SettingsVariant = GameNumber(TGame::Totip);
    s.SlipModel = Model;
    // Bit 0 is race 1, so races 3 and 9 are bits 2 and 8, a mask of 260.
    s.PlusRace.RaceMask = uint16_t(1 << 2 | 1 << 8);
    BeginSlipPrint(TGame::Totip, reader, "BENCH", PerSlip);
    TSlipPrintSettingsRecord record;
    record.FirstSlip = "1";
    // Read after BeginSlipPrint, since the state was cleared just above and has no count before
    // it.
    record.LastSlip = std::to_string(s.SlipCount);
    record.ColumnsPerSlip = std::to_string(PerSlip);
    record.LeftOffset = std::to_string(Left);
    record.TopOffset = std::to_string(Top);
    record.RowPitch = std::to_string(Pitch);
    record.PrintMode = 1;
    SlipPrintSettingsBytes(s.SettingsVariant, Model) = record.Encode();
    TSlipDriverCall call;
    call.Game = TGame::Totip;
    call.Model = Model;
    call.SettingsVariant = s.SettingsVariant;
    HashSlipDriverRun(call, hash);
    // The reader dies when this function returns, so the shared state must not keep a pointer to
    // its stream.
    s.ColumnFileStream = nullptr;
    return hash;
}

const TPrintedBytesHash& Reference()
{
    static TPrintedBytesHash ref = PlainPrint(File().path);
    return ref;
}

void BM_PlainLoopTotipSlips(benchmark::State& state)
{
    for (auto _ : state) {
        const TPrintedBytesHash h = PlainPrint(File().path);
        benchmark::DoNotOptimize(h.Value);
        if (h.Bytes == 0) state.SkipWithError("the column file cannot be read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainLoopTotipSlips)->Unit(benchmark::kMillisecond);

void BM_PrintSlipsHorizontalTotip(benchmark::State& state)
{
    // Taken before the loop, so that writing the file and running the plain loop stay out of the
    // measured time.
    const TPrintedBytesHash& ref = Reference();
    for (auto _ : state) {
        if (ProgramPrint(File().path) != ref) {
            state.SkipWithError("the printer's bytes differ from the plain loop's");
            break;
        }
    }
    state.counters["MB"] = double(ref.Bytes) / 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PrintSlipsHorizontalTotip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
