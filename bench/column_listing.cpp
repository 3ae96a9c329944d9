// How fast the listing of the whole 13-match system (1,594,323 columns) is produced in the normal
// Totocalcio layout, page breaks on, plain and scrambled, against a plain loop of its own that reads
// the plain file with the C library and formats the same layout. Every run compares a hash of the
// bytes with the reference's and fails on a difference; the smoke run (the first 59,049 columns)
// also times both side by side and fails when the listing takes more than 1.5 times the loop.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/whole_system_file.h"
#include "core/byte_sink.h"
#include "core/column_file_reader.h"
#include "core/column_scrambling.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "reports/listing_layouts.h"
#include "slips/printer_text.h"
#include "tv/sound.h"
#include "ui/shell_state.h"

namespace {

size_t Columns()
{
    return SmokeRun() ? 59049 : 1594323;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The output of one run, in memory that stays allocated from run to run.
class TCollectingSink : public TByteSink {
public:
    explicit TCollectingSink(std::vector<uint8_t>& bytes) : bytes_(bytes) { bytes_.clear(); }
    bool Write(const uint8_t* data, size_t count) override
    {
        bytes_.insert(bytes_.end(), data, data + count);
        return true;
    }
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return bytes_.size(); }
    bool Finish(bool) override { return true; }
    std::string Failure() const override { return {}; }

private:
    std::vector<uint8_t>& bytes_;
};

struct TBenchFiles {
    TBenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-listing-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        std::vector<uint8_t> bytes = WholeSystemRecords(Columns());
        Write(plain = dir + "PIENO.SCH", bytes, 13);
        TColumnScrambler(21).Scramble(bytes.data(), bytes.size());
        Write(scrambled = dir + "CIFRATO.SCH", bytes, WithColumnFileKey(13, 21));
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = TGame::Totocalcio;
        SetDelaysEnabled(false);
        output.reserve(Columns() * 30);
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
    std::vector<uint8_t> output;
    uint64_t ReferenceHash = 0;
};

TBenchFiles& Files()
{
    static TBenchFiles files;
    return files;
}

// The reference: the file read in large pieces, each record's three sign masks turned into the
// normal layout's rows of 13 slips of 4 columns, 5 blocks a page, with its own formatting.
bool ReferenceListing(const std::string& path, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    const size_t records = size_t(size - 6) / 6;
    static const char title[] = " TOTOCALCIO  ";
    auto put = [&out](const char* s, size_t n) { out.insert(out.end(), s, s + n); };
    auto blanks = [&out](size_t n) { out.insert(out.end(), n, ' '); };
    put("\x1B@\x1B" "0", 4);
    std::vector<uint8_t> chunk(52 * 6 * 64);
    size_t inChunk = 0, usedInChunk = 0, done = 0;
    int page = 1, blocksOnPage = 0, slipsRead = 0;
    uint8_t cells[52][13];
    while (done < records) {
        if (blocksOnPage == 5) {
            put("\x0C\r\n", 3);
            ++page;
            blanks(66);
            put("Pagina: ", 8);
            const std::string n = std::to_string(page);
            put(n.data(), n.size());
            put("\r\n", 2);
            blocksOnPage = 0;
        }
        const size_t count = std::min<size_t>(52, records - done);
        for (size_t i = 0; i < count; ++i) {
            if (usedInChunk == inChunk) {
                inChunk = std::fread(chunk.data(), 6, std::min<size_t>(chunk.size() / 6, records - done - i), f);
                usedInChunk = 0;
                if (inChunk == 0) {
                    std::fclose(f);
                    return false;
                }
            }
            const uint8_t* r = chunk.data() + usedInChunk * 6;
            ++usedInChunk;
            const unsigned one = unsigned(r[0] | r[1] << 8), x = unsigned(r[2] | r[3] << 8), two = unsigned(r[4] | r[5] << 8);
            for (int m = 0; m < 13; ++m)
                cells[i][m] = uint8_t((one >> m & 1) | (x >> m & 1) << 1 | (two >> m & 1) << 2);
        }
        done += count;
        slipsRead += 13;
        blanks(7);
        for (int s = 0; s < 13; ++s) {
            if (size_t(s) * 4 < count) {
                // at least four digits: slips past 9999 keep their whole number
                char d[16];
                const int n = std::snprintf(d, sizeof d, " %04d", slipsRead - 12 + s);
                put(d, size_t(n));
            } else {
                blanks(5);
            }
        }
        put(" \r\n", 3);
        for (int row = 0; row < 13; ++row) {
            put("\x1B-\x00 \x0E", 5);
            out.push_back(uint8_t(title[row]));
            put("\x14 ", 2);
            if (row == 2 || row == 5 || row == 8) put("\x1B-\x01", 3);
            const char number[4] = {' ', row + 1 >= 10 ? '1' : ' ', char('0' + (row + 1) % 10), ' '};
            put(number, 4);
            for (size_t c = 0; c < 52; ++c) {
                if (c < count) {
                    const uint8_t v = cells[c][row];
                    if (v == 1) out.push_back('1');
                    else if (v == 2) out.push_back('X');
                    else if (v == 4) out.push_back('2');
                } else {
                    out.push_back(' ');
                }
                if (c % 4 == 3) out.push_back(' ');
            }
            put("\r\n", 2);
        }
        put("\r\n", 2);
        ++blocksOnPage;
    }
    std::fclose(f);
    put("\r\n\x0C\x1B" "2", 5);
    return true;
}

// The program's listing of the file, body only, page breaks on.
bool ProgramListing(const std::string& path, std::vector<uint8_t>& out)
{
    TColumnFileReader reader(TGame::Totocalcio);
    if (!reader.Open(path) || reader.CheckColumnFileTrailer()) return false;
    TListingState state;
    state.ReportFirst = true;
    state.PageBreaks = true;
    state.SlipCount = state.LastSlip = ListingSlipCount(TGame::Totocalcio, reader.ColumnDataEnd);
    TPrinterText text;
    text.Attach(std::make_unique<TCollectingSink>(out));
    TListingRun run{reader, state, text, false, "PIENO.SCH", {}};
    const TListingEnd end = PrintListingLayout(run);
    return text.Finish(true) && end == TListingEnd::Completed;
}

uint64_t ReferenceHash()
{
    if (Files().ReferenceHash == 0) {
        ReferenceListing(Files().plain, Files().output);
        Files().ReferenceHash = Fnv1a(Files().output);
    }
    return Files().ReferenceHash;
}

void BM_PlainLoop(benchmark::State& state)
{
    const uint64_t expected = ReferenceHash();
    for (auto _ : state) {
        if (!ReferenceListing(Files().plain, Files().output)) {
            state.SkipWithError("the reference could not read its file");
            break;
        }
        state.PauseTiming();
        const bool same = Fnv1a(Files().output) == expected;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("the reference differs from itself");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Files().output.size()));
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

void BM_Listing(benchmark::State& state)
{
    const uint64_t expected = ReferenceHash();
    const std::string& path = state.range(0) ? Files().scrambled : Files().plain;
    for (auto _ : state) {
        const bool done = ProgramListing(path, Files().output);
        state.PauseTiming();
        const bool same = done && Fnv1a(Files().output) == expected;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("the listing differs from the reference's bytes");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Files().output.size()));
}
BENCHMARK(BM_Listing)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// The processor time of this thread, which a loaded machine disturbs less than the clock on the wall.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Side by side, in turns, the best of several runs of each: the listing within 1.5 times the loop.
void CompareSideBySide()
{
    double reference = 1e30, listing = 1e30;
    for (int i = 0; i < 7; ++i) {
        double t = ThreadSeconds();
        ReferenceListing(Files().plain, Files().output);
        reference = std::min(reference, ThreadSeconds() - t);
        t = ThreadSeconds();
        ProgramListing(Files().plain, Files().output);
        listing = std::min(listing, ThreadSeconds() - t);
    }
    const double ratio = listing / reference;
    std::printf("listing / plain loop, side by side: %.3f ms / %.3f ms = %.2f\n", listing * 1e3, reference * 1e3, ratio);
    if (ratio > 1.5) std::printf("ERROR OCCURRED: the listing takes %.2f times the plain loop (at most 1.5)\n", ratio);
}

void Report()
{
    if (SmokeRun()) CompareSideBySide();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, &Report);
}
