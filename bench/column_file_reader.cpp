// How fast a column file of the whole 13-match system (1,594,323 columns, 9.6 MB) is read back:
// record by record into the work area, in blocks, page by page for the viewer forwards and
// backwards, plain and scrambled; and its split into 81 files. An Enalotto file and a Tris file of
// as many records are read record by record too. The plain references read the plain files' bytes
// in blocks with the C library: the records hashed, or unpacked into pages of signs and the pages
// hashed. Every run checks what it read against the references' hashes of the records this file
// wrote and fails on a difference; at the end the fastest iterations of the run are set side by
// side. "--smoke" runs each once on the first 59,049 columns.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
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
    // The flag is read on each call, so a first call made before RunBenchmarks has gone through
    // the arguments would size the files for the full run. 1,594,323 is 3^13 and 59,049 is 3^10,
    // so both counts are whole systems.
    return SmokeRun() ? 59049 : 1594323;
}

// The 64-bit FNV-1a hash, taken a byte at a time. A call goes on from the hash passed in, so
// records hashed in pieces of whatever length give the same result as the whole buffer hashed at
// once; the readers can therefore be checked against one hash whether they deliver 6 bytes or
// 60,000.
uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t n)
{
    // Zero stands for a hash not yet begun and is replaced by the FNV offset basis, so callers
    // start from a plain 0.
    if (h == 0)
        h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// A hash of a page of signs, eight bytes at a time, so that the hash weighs little beside the paging.
uint64_t HashPage(uint64_t h, const uint8_t* bytes, size_t n)
{
    // A full page is 16 * 13 = 208 bytes, which is 26 words and no rest. The last page of the
    // whole system has 3 rows, 39 bytes: 4 words, then 7 single bytes in the loop below.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // The copy reads the word without asking for alignment. The word's value depends on the
        // machine's byte order, which does no harm because the expected hashes are computed in the
        // same process.
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // The multiplication carries differences only towards the higher bits; the shift brings
        // them back down, so that they also reach the low bits before the next word.
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// The references must cut pages exactly as the viewer does, since both the page hashes and the
// page counts are compared with its own. The block sizes below are multiples of this number for
// the same reason.
constexpr size_t PageRows = 16;
constexpr size_t Matches = 13;
using PlainPage = std::array<std::array<uint8_t, Matches>, PageRows>;

// The plain side's page: each record's match m as the sign byte 1, 2 or 4 of the mask holding it.
void UnpackPlainPage(const uint8_t* records, size_t rows, PlainPage& page)
{
    // Only the first rows lines are written; a short last page leaves the lines of the page before
    // it underneath, so callers hash rows * Matches bytes and not the whole page.
    for (size_t r = 0; r < rows; ++r) {
        const uint8_t* p = records + 6 * r;
        // A record is three 16-bit masks, low byte first, with bit m standing for match m. If
        // match 4 has its bit in the second mask only, the expression below gives 0 | (1 << 1) | 0
        // = 2.
        const unsigned one = p[0] | (p[1] << 8), x = p[2] | (p[3] << 8), two = p[4] | (p[5] << 8);
        for (size_t m = 0; m < Matches; ++m)
            page[r][m] = uint8_t(((one >> m) & 1) | (((x >> m) & 1) << 1) | (((two >> m) & 1) << 2));
    }
}

// The pages the viewer shows going back from the last: every page before it, down to the first.
size_t LastPage()
{
    // The division rounds up to count a short page, then 1 is taken off for an index from zero:
    // (1,594,323 + 15) / 16 - 1 = 99,645. The same number is the count of pages before the last,
    // which is what the backwards runs must show; forwards it is one more.
    return (Columns() + PageRows - 1) / PageRows - 1;
}

// Writes the test files into a temporary directory of its own and keeps the hashes that the
// benchmarks compare with. Each hash is taken from the records in memory before they are
// scrambled, so one hash serves both the plain and the scrambled file of a game. The directory
// goes when the object is destroyed.
struct TBenchFiles {
    TBenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
        // mkdtemp writes the name it chose over the six X's, so it needs a writable buffer ending
        // in a zero byte. The slash added afterwards lets file names simply be appended to dir.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        dir = std::string(mkdtemp(buf.data())) + "/";
        std::vector<uint8_t> bytes = WholeSystemRecords(Columns());
        RecordsHash = Fnv1a(0, bytes.data(), bytes.size());
        PlainPage page{};
        // The pages are hashed in the order the viewer shows them, the short one last with only
        // the rows it has.
        for (size_t at = 0; at < Columns(); at += PageRows) {
            const size_t rows = std::min(PageRows, Columns() - at);
            UnpackPlainPage(bytes.data() + 6 * at, rows, page);
            PagesHash = HashPage(PagesHash, page.data()->data(), rows * Matches);
        }
        // The test comes before the decrement, so k runs from LastPage() - 1 down to 0 and the
        // unsigned index is not used after wrapping. These pages are all full, hence the fixed
        // PageRows.
        for (size_t k = LastPage(); k-- > 0;) {
            UnpackPlainPage(bytes.data() + 6 * PageRows * k, PageRows, page);
            BackwardsHash = HashPage(BackwardsHash, page.data()->data(), PageRows * Matches);
        }
        Write(plain = dir + "PIENO.SCH", bytes, 13);
        // Scrambling changes the buffer in place, so the hashes and the plain file must be
        // finished before it. The 21 given here is repeated in the flags of the file written next,
        // and the two have to agree for the file to be read back. Each file gets a new scrambler,
        // so none depends on how much was scrambled before it.
        TColumnScrambler(21).Scramble(bytes.data(), bytes.size());
        Write(scrambled = dir + "CIFRATO.SCH", bytes, WithColumnFileKey(13, 21));
        // an Enalotto file of as many records, six numbers each from a walk over the 90
        std::vector<uint8_t> numbers = NumberRecords();
        NumbersHash = Fnv1a(0, numbers.data(), numbers.size());
        Write(plainNumbers = dir + "NUMERI.SCH", numbers, 6);
        TColumnScrambler(21).Scramble(numbers.data(), numbers.size());
        Write(scrambledNumbers = dir + "NUMERIC.SCH", numbers, WithColumnFileKey(6, 21));
        // a Tris file of as many tickets, one to three horses a placing
        std::vector<uint8_t> tickets = TicketRecords();
        TicketsHash = Fnv1a(0, tickets.data(), tickets.size());
        Write(plainTickets = dir + "TRIS.SCH", tickets, 3);
        TColumnScrambler(21).Scramble(tickets.data(), tickets.size());
        Write(scrambledTickets = dir + "TRISC.SCH", tickets, WithColumnFileKey(3, 21));
        // The viewer benchmarks take their pages from RunRecords(), so the tables have to be there
        // before the first of them runs; they are left alone if they are built already.
        if (!RunRecordsBuilt()) BuildGameTables();
        // A setting of the whole process, not of one reader. It stays on Totocalcio for the
        // Enalotto and Tris benchmarks too, which name their game when they construct the reader.
        Shell().CurrentGame = TGame::Totocalcio;
        SetDelaysEnabled(false);
    }
    ~TBenchFiles()
    {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // run at program exit must not do. A directory that cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The bytes are taken by value: the caller's buffer is copied and stays intact, so it can be
    // scrambled afterwards for the second file.
    static void Write(const std::string& path, std::vector<uint8_t> bytes, uint16_t flags)
    {
        WriteColumnFile(path, std::move(bytes), uint32_t(Columns()), flags);
    }
    // Builds 12-byte records of six 16-bit words, 15 numbers to a word, so bit 15 stays clear. The
    // walk carries on from one record to the next and is the same in every run.
    static std::vector<uint8_t> NumberRecords()
    {
        std::vector<uint8_t> bytes;
        bytes.reserve(Columns() * 12);
        uint32_t n = 1;
        for (size_t c = 0; c < Columns(); ++c) {
            uint16_t words[6] = {};
            for (int k = 0; k < 6; ++k) {
                // Modulo 18 this step just adds 11, so numbers fewer than 18 steps apart differ
                // and each record gets six separate bits. The first record gets 48, 77, 70, 81, 38
                // and 67; 48 goes to word 48 / 15 = 3, bit 48 % 15 = 3.
                n = (n * 37 + 11) % 90;
                words[n / 15] = uint16_t(words[n / 15] | (1u << (n % 15)));
            }
            for (uint16_t w : words) {
                bytes.push_back(uint8_t(w));
                bytes.push_back(uint8_t(w >> 8));
            }
        }
        return bytes;
    }
    // Builds 16-byte records: two words of 15 horses for each of the three placings, then four
    // more bytes. Record c marks 1 + c % 3 horses in each placing.
    static std::vector<uint8_t> TicketRecords()
    {
        std::vector<uint8_t> bytes;
        bytes.reserve(Columns() * 16);
        uint32_t n = 7;
        for (size_t c = 0; c < Columns(); ++c) {
            uint16_t words[6] = {};
            for (int p = 0; p < 3; ++p)
                for (int k = 0; k <= int(c % 3); ++k) {
                    // Modulo 6 the step adds 5, so up to three horses in a row always differ.
                    // Starting from 7 the first ticket gets horse index 0, 11 and 28 for its three
                    // placings; 28 falls in the placing's second word, 2 * 2 + 1 = 5, at bit 13.
                    n = (n * 37 + 11) % 30;
                    words[2 * p + n / 15] = uint16_t(words[2 * p + n / 15] | (1u << (n % 15)));
                }
            for (uint16_t w : words) {
                bytes.push_back(uint8_t(w));
                bytes.push_back(uint8_t(w >> 8));
            }
            // In the order the ticket benchmark puts them back together: bet type, spare byte, and
            // the multiplier with its low byte first. The bet type runs from 1 to 135 and starts
            // again, the multiplier from 1 to 5.
            const uint8_t rest[4] = {uint8_t(1 + c % 135), 0, uint8_t(1 + c % 5), 0};
            bytes.insert(bytes.end(), rest, rest + 4);
        }
        return bytes;
    }
    std::string dir, plain, scrambled, plainNumbers, scrambledNumbers, plainTickets, scrambledTickets;
    uint64_t RecordsHash = 0, NumbersHash = 0, TicketsHash = 0;
    // The pages forwards, and backwards from the one before the last.
    uint64_t PagesHash = 0, BackwardsHash = 0;
};

// The files are written on the first call and removed at program exit. That first call takes long,
// so each benchmark calls Files() or FileOf() before it starts its own clock, or relies on an
// earlier call having done so.
TBenchFiles& Files()
{
    static TBenchFiles files;
    return files;
}


// The count is checked along with the hash, so a read that stops early is reported as such.
// SkipWithError only marks the run as failed; the caller has to leave its loop when this returns
// false.
bool SameRecords(benchmark::State& state, uint64_t hash, size_t n)
{
    const bool same = n == Columns() && hash == Files().RecordsHash;
    if (!same)
        state.SkipWithError("what was read differs from the records written");
    return same;
}

// Depends on the benchmark being registered with an Arg, 0 for plain and 1 for scrambled. The
// reference stays good until the program ends, as the files object lives that long.
const std::string& FileOf(const benchmark::State& state)
{
    return state.range(0) ? Files().scrambled : Files().plain;
}

// The two calls report in opposite senses: Open gives true on success, the trailer check gives
// true on a fault. The caller gets no result; a file that could not be read shows up again in the
// check after the read.
void Open(benchmark::State& state, TColumnFileReader& reader)
{
    if (!reader.Open(FileOf(state)) || reader.CheckColumnFileTrailer())
        state.SkipWithError("the column file cannot be read");
}

// Makes the key under which Keep stores a time. PrintRatios puts the same key together from its
// own table, so the text before the slash must match a row there.
std::string NameOf(const char* what, const benchmark::State& state)
{
    return std::string(what) + (state.range(0) ? "/scrambled" : "/plain");
}

// Each iteration includes opening the file and hashing, as the plain reference does, so that the
// ratio compares like with like.
void BM_ReadRecordByRecord(benchmark::State& state)
{
    Files();
    for (auto _ : state) {
        const double start = Now();
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        uint64_t hash = 0;
        size_t n = 0;
        // ReadWorkColumn puts each record into the shared work area, overwriting the one before,
        // so one reference taken before the loop is enough and each record must be hashed before
        // the next read.
        const auto& masks = ColumnWork().WorkColumnMasks;
        while (reader.ReadWorkColumn()) {
            uint8_t record[6];
            for (int w = 0; w < 3; ++w) {
                // The bytes are put back in file order, low byte first, so the hash equals that of
                // the records as written, whatever the machine's own byte order.
                record[2 * w] = uint8_t(masks[size_t(w)]);
                record[2 * w + 1] = uint8_t(masks[size_t(w)] >> 8);
            }
            hash = Fnv1a(hash, record, 6);
            // Stops at the expected number without asking for a record more; a file that ends
            // sooner leaves n too small and fails the check.
            if (++n == Columns()) break;
        }
        Keep(NameOf("record by record", state), Now() - start);
        if (!SameRecords(state, hash, n)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadRecordByRecord)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// The number games' records one by one into the work area's number set.
void BM_ReadNumberRecordByRecord(benchmark::State& state)
{
    Files();
    const std::string& path = state.range(0) ? Files().scrambledNumbers : Files().plainNumbers;
    for (auto _ : state) {
        const double start = Now();
        TColumnFileReader reader(TGame::Enalotto);
        // Unlike Open above, a failure here leaves the loop at once, before anything is read or
        // timed.
        if (!reader.Open(path) || reader.CheckColumnFileTrailer()) {
            state.SkipWithError("the column file cannot be read");
            break;
        }
        uint64_t hash = 0;
        size_t n = 0;
        // All six words are hashed, 12 bytes a record, so a number set in the wrong word or a bit
        // left over from the record before changes the result.
        const auto& words = ColumnWork().NumberWords;
        while (reader.ReadWorkColumn()) {
            uint8_t record[12];
            for (int w = 0; w < 6; ++w) {
                record[2 * w] = uint8_t(words[size_t(w)]);
                record[2 * w + 1] = uint8_t(words[size_t(w)] >> 8);
            }
            hash = Fnv1a(hash, record, 12);
            if (++n == Columns()) break;
        }
        Keep(NameOf("numbers by record", state), Now() - start);
        if (n != Columns() || hash != Files().NumbersHash) {
            state.SkipWithError("what was read differs from the records written");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadNumberRecordByRecord)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// The Tris tickets one by one into the work area's ticket.
void BM_ReadTicketRecordByRecord(benchmark::State& state)
{
    Files();
    const std::string& path = state.range(0) ? Files().scrambledTickets : Files().plainTickets;
    for (auto _ : state) {
        const double start = Now();
        TColumnFileReader reader(TGame::Tris);
        if (!reader.Open(path) || reader.CheckColumnFileTrailer()) {
            state.SkipWithError("the column file cannot be read");
            break;
        }
        uint64_t hash = 0;
        size_t n = 0;
        // The ticket is a structure in the work area, filled again by each read. It is taken apart
        // field by field below, which keeps any padding or byte order of the structure out of the
        // hash.
        const TTrisTicketRecord& ticket = ColumnWork().WorkTrisTicket;
        while (reader.ReadWorkColumn()) {
            uint8_t record[16];
            for (int p = 0; p < 3; ++p) {
                record[4 * p] = uint8_t(ticket.Placings[size_t(p)].Low);
                record[4 * p + 1] = uint8_t(ticket.Placings[size_t(p)].Low >> 8);
                record[4 * p + 2] = uint8_t(ticket.Placings[size_t(p)].High);
                record[4 * p + 3] = uint8_t(ticket.Placings[size_t(p)].High >> 8);
            }
            record[12] = ticket.BetType;
            record[13] = ticket.Spare;
            record[14] = uint8_t(ticket.Multiplier);
            record[15] = uint8_t(ticket.Multiplier >> 8);
            hash = Fnv1a(hash, record, 16);
            if (++n == Columns()) break;
        }
        Keep(NameOf("tickets by record", state), Now() - start);
        if (n != Columns() || hash != Files().TicketsHash) {
            state.SkipWithError("what was read differs from the records written");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadTicketRecordByRecord)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// Reads 10,000 records a call into one buffer allocated outside the timing. The last call asks
// only for what is left, 4,323 records of the whole system, so the reader is not sent past the
// records.
void BM_ReadInBlocks(benchmark::State& state)
{
    std::vector<uint8_t> block(6 * 10000);
    Files();
    for (auto _ : state) {
        const double start = Now();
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
        Keep(NameOf("in blocks", state), Now() - start);
        if (!SameRecords(state, hash, done)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_ReadInBlocks)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// The page count is compared as well as the hash, which tells a run that stopped early from the
// full sequence. As with SameRecords, the caller must leave its loop on false.
bool SamePages(benchmark::State& state, uint64_t hash, uint64_t expected, size_t pages, size_t expectedPages)
{
    const bool same = hash == expected && pages == expectedPages;
    if (!same)
        state.SkipWithError("a page differs from the columns at its place, or pages are missing");
    return same;
}

void BM_PageThroughTheViewer(benchmark::State& state)
{
    Files();
    // The viewer fills this shared buffer anew for each page, so the hash has to be taken before
    // the next page is read.
    const auto& page = RunRecords().ViewPageBuffer;
    for (auto _ : state) {
        const double start = Now();
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        TColumnViewPages r(reader);
        uint64_t hash = 0;
        size_t pages = 0;
        // The state is tested after the hash because the call that ends the reading also delivers
        // the last page. ViewPageColumnCount limits the hash to the rows that page really has.
        do {
            r.ReadNextColumnPage();
            hash = HashPage(hash, page.data()->data(), size_t(r.ViewPageColumnCount) * Matches);
            ++pages;
        } while (r.PrintStopState == psReading);
        Keep(NameOf("viewer forwards", state), Now() - start);
        if (!SamePages(state, hash, Files().PagesHash, pages, LastPage() + 1) ||
            r.SlipsReadCount != (Columns() + 15) / 16 * 4)
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PageThroughTheViewer)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// Backwards from the end to the start, page by page: each page is found again at its place.
void BM_PageBackwards(benchmark::State& state)
{
    Files();
    const auto& page = RunRecords().ViewPageBuffer;
    for (auto _ : state) {
        const double start = Now();
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        TColumnViewPages r(reader);
        // Puts reader and viewer where paging forwards would have left them: at the end of the
        // column data, with four slips counted for each page, the short one included. For the
        // whole system that is 99,646 * 4 = 398,584.
        reader.Seek(uint64_t(reader.ColumnDataEnd));
        r.SlipsReadCount = uint32_t((Columns() + 15) / 16 * 4);
        uint32_t before;
        uint64_t hash = 0;
        size_t pages = 0;
        do {
            before = r.SlipsReadCount;
            r.ReadPreviousColumnPage();
            // An unchanged slip count means there was no page further back. That call ends the
            // loop and is not hashed, or the first page would count twice. The first step back
            // already lands on the page before the last, so LastPage() pages are expected.
            if (r.SlipsReadCount != before) {
                hash = HashPage(hash, page.data()->data(), size_t(r.ViewPageColumnCount) * Matches);
                ++pages;
            }
        } while (r.SlipsReadCount != before);
        Keep(NameOf("viewer backwards", state), Now() - start);
        if (!SamePages(state, hash, Files().BackwardsHash, pages, LastPage()))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PageBackwards)->Arg(0)->Arg(1)->ArgName("scrambled")->Unit(benchmark::kMillisecond);

// Splits the scrambled file only, and stores no time with Keep, so it has no row in the ratios.
// The parts go into a folder inside the temporary directory.
void BM_SplitIntoEightyOne(benchmark::State& state)
{
    const std::string parts = Files().dir + "PARTI/";
    std::filesystem::create_directories(parts);
    for (auto _ : state) {
        TColumnFileReader reader(TGame::Totocalcio);
        Open(state, reader);
        SplitOpenColumnFile(reader, splitEightyOne, FileOf(state), parts);
        // Counting and deleting the parts is kept out of the measured time. The folder is emptied
        // after each iteration, so that the next count sees only its own files.
        state.PauseTiming();
        uint64_t bytes = 0;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(parts)) {
            // Six bytes of each file are not records. The 81 parts of the whole system must come
            // to 9,565,938 bytes without them, which is 1,594,323 * 6.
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
    Files();
    for (auto _ : state) {
        const double start = Now();
        std::FILE* f = std::fopen(Files().plain.c_str(), "rb");
        uint64_t hash = 0;
        size_t done = 0;
        while (f && done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            // With 6 as the element size fread counts whole records, so a short read shows at
            // once. A file that did not open skips the loop and fails the check below with nothing
            // read.
            if (std::fread(block.data(), 6, n, f) != n) break;
            hash = Fnv1a(hash, block.data(), n * 6);
            done += n;
        }
        if (f) std::fclose(f);
        Keep("plain read", Now() - start);
        if (!SameRecords(state, hash, done)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The number records' reference: the plain Enalotto file read in blocks and hashed.
void BM_PlainReadNumbers(benchmark::State& state)
{
    // The same reading as in BM_PlainRead with 12-byte records, so a block is 120,000 bytes and
    // the time can stand against the number reader's.
    std::vector<uint8_t> block(12 * 10000);
    Files();
    for (auto _ : state) {
        const double start = Now();
        std::FILE* f = std::fopen(Files().plainNumbers.c_str(), "rb");
        uint64_t hash = 0;
        size_t done = 0;
        while (f && done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            if (std::fread(block.data(), 12, n, f) != n) break;
            hash = Fnv1a(hash, block.data(), n * 12);
            done += n;
        }
        if (f) std::fclose(f);
        Keep("plain read of numbers", Now() - start);
        if (done != Columns() || hash != Files().NumbersHash) {
            state.SkipWithError("what was read differs from the records written");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainReadNumbers)->Unit(benchmark::kMillisecond);

// The tickets' reference: the plain Tris file read in blocks and hashed.
void BM_PlainReadTickets(benchmark::State& state)
{
    // Tickets take 16 bytes each, which makes this block 160,000 bytes for the same 10,000
    // records.
    std::vector<uint8_t> block(16 * 10000);
    Files();
    for (auto _ : state) {
        const double start = Now();
        std::FILE* f = std::fopen(Files().plainTickets.c_str(), "rb");
        uint64_t hash = 0;
        size_t done = 0;
        while (f && done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            if (std::fread(block.data(), 16, n, f) != n) break;
            hash = Fnv1a(hash, block.data(), n * 16);
            done += n;
        }
        if (f) std::fclose(f);
        Keep("plain read of tickets", Now() - start);
        if (done != Columns() || hash != Files().TicketsHash) {
            state.SkipWithError("what was read differs from the records written");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainReadTickets)->Unit(benchmark::kMillisecond);

// The pages' reference: the plain file read in blocks of whole pages, each page unpacked and hashed.
void BM_PlainPages(benchmark::State& state)
{
    // 10,000 records are exactly 625 pages of 16, so no page straddles two blocks and only the
    // last page of the file can be short. A block size that is no multiple of 16 would cut pages
    // differently from the viewer and change the hash.
    std::vector<uint8_t> block(6 * 10000);
    PlainPage page{};
    Files();
    for (auto _ : state) {
        const double start = Now();
        std::FILE* f = std::fopen(Files().plain.c_str(), "rb");
        uint64_t hash = 0;
        size_t done = 0, pages = 0;
        while (f && done < Columns()) {
            const size_t n = std::min<size_t>(10000, Columns() - done);
            if (std::fread(block.data(), 6, n, f) != n) break;
            for (size_t at = 0; at < n; at += PageRows) {
                const size_t rows = std::min(PageRows, n - at);
                UnpackPlainPage(block.data() + 6 * at, rows, page);
                hash = HashPage(hash, page.data()->data(), rows * Matches);
                ++pages;
            }
            done += n;
        }
        if (f) std::fclose(f);
        Keep("plain pages", Now() - start);
        if (!SamePages(state, hash, Files().PagesHash, pages, LastPage() + 1))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainPages)->Unit(benchmark::kMillisecond);

// The same pages read backwards from the one before the last, in blocks of whole pages read from the
// end towards the start.
void BM_PlainPagesBackwards(benchmark::State& state)
{
    constexpr size_t BlockPages = 625;
    std::vector<uint8_t> block(6 * PageRows * BlockPages);
    PlainPage page{};
    Files();
    for (auto _ : state) {
        const double start = Now();
        std::FILE* f = std::fopen(Files().plain.c_str(), "rb");
        uint64_t hash = 0;
        // SIZE_MAX is no block's number, so the first page always causes a read.
        size_t pages = 0, held = SIZE_MAX;
        for (size_t k = LastPage(); f && k-- > 0;) {
            // The pages go down one by one, but the file is read only when they cross into another
            // block. The first page of the whole system, k = 99,644, lies in block 159 as its page
            // 269; that block starts at byte 9,540,000.
            const size_t b = k / BlockPages;
            if (b != held) {
                // The block at the end of the file is short, 1,594,323 - 1,590,000 = 4,323
                // records; asking for a full one would make the comparison with fread's result
                // fail.
                const size_t records = std::min(PageRows * BlockPages, Columns() - b * PageRows * BlockPages);
                if (std::fseek(f, long(6 * PageRows * BlockPages * b), SEEK_SET) != 0 ||
                    std::fread(block.data(), 6, records, f) != records)
                    break;
                held = b;
            }
            UnpackPlainPage(block.data() + 6 * PageRows * (k - b * BlockPages), PageRows, page);
            hash = HashPage(hash, page.data()->data(), PageRows * Matches);
            ++pages;
        }
        if (f) std::fclose(f);
        Keep("plain pages backwards", Now() - start);
        if (!SamePages(state, hash, Files().BackwardsHash, pages, LastPage()))
            break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Columns()));
}
BENCHMARK(BM_PlainPagesBackwards)->Unit(benchmark::kMillisecond);

// Runs after all benchmarks and works only from the times stored by Keep. A ratio above 1 means
// the reader took longer than its reference: 12 ms against 8 ms prints as 1.50.
void PrintRatios()
{
    const auto& f = Fastest();
    struct Row {
        const char* what;
        const char* reference;
    };
    const Row rows[] = {{"record by record", "plain read"},
                        {"numbers by record", "plain read of numbers"},
                        {"tickets by record", "plain read of tickets"},
                        {"in blocks", "plain read"},
                        {"viewer forwards", "plain pages"},
                        {"viewer backwards", "plain pages backwards"}};
    std::printf("\nRatios of the fastest iterations of this run (reader / its plain reference):\n");
    std::printf("  %-19s %8s %10s   %s\n", "", "plain", "scrambled", "reference");
    for (const Row& row : rows) {
        // A filter on the command line can leave out a reference; its row is then dropped, which
        // also avoids a division by zero.
        if (!f.count(row.reference) || f.at(row.reference) <= 0)
            continue;
        auto ratio = [&](const char* kind) {
            const std::string name = std::string(row.what) + "/" + kind;
            // A reader that did not run is printed as 0.00 beside a reference that did.
            return f.count(name) ? f.at(name) / f.at(row.reference) : 0.0;
        };
        std::printf("  %-19s %8.2f %10.2f   %s, %.2f ms\n", row.what, ratio("plain"), ratio("scrambled"), row.reference,
                    1e3 * f.at(row.reference));
    }
}

}  // namespace

// Nothing is registered at run time, as the BENCHMARK lines have done that before main starts; the
// ratios are passed as the report because they need the times of the finished run.
int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
