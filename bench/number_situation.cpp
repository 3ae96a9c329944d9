// How fast the situation of the 117,480 Lotto triples is taken over an archive of 10,000 draws (all
// ten wheels), against a plain loop of its own that keeps the same counters in flat arrays. Every run
// hashes the counters of every triple and fails when the search's hash differs from the plain loop's;
// the search runs on one thread (it reads the archive in order), and at the end the ratio of the run
// is printed. "--smoke" runs each once on 500 draws.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "archives/archive_file.h"
#include "archives/number_situation.h"
#include "bench/bench_main.h"
#include "bench/record_hash.h"

namespace {

size_t Draws()
{
    return SmokeRun() ? 500 : 10000;
}

// One draw as plain integers: n holds ten wheels of five numbers in a row, so wheel w starts at n
// + w * 5.
struct PlainDraw {
    int day, month, year, ofYear;
    uint8_t n[50];
};

// Builds the draws at the first call and returns the same vector afterwards, so the plain loop and
// the archive work on identical data. The seed is fixed, which makes the draws the same from run
// to run.
const std::vector<PlainDraw>& Plain()
{
    static std::vector<PlainDraw> draws;
    if (draws.size() == Draws()) return draws;
    draws.clear();
    uint32_t seed = 20261227;
    auto next = [&seed](int n) {
        seed = seed * 134775813u + 1u;
        // The high half of the 64-bit product scales the seed to 0..n-1, so next(90) + 1 lies in
        // 1..90.
        return int((uint64_t(seed) * uint64_t(n)) >> 32);
    };
    int day = 1, month = 1, year = 1950, ofYear = 0;
    for (size_t i = 0; i < Draws(); ++i) {
        PlainDraw d{day, month, year, ++ofYear, {}};
        for (int w = 0; w < 10; ++w)
            for (int k = 0; k < 5;) {
                const uint8_t v = uint8_t(1 + next(90));
                if (std::find(d.n + w * 5, d.n + w * 5 + k, v) == d.n + w * 5 + k) d.n[w * 5 + k++] = v;
            }
        draws.push_back(d);
        day += 7;
        // Days run 1, 8, 15, 22 and then wrap to 1, so a month has four draws and a year 48, and
        // every date exists even in February. ofYear goes back to 0 because it is incremented
        // before use.
        if (day > 28) {
            day -= 28;
            if (++month > 12) {
                month = 1;
                ++year;
                ofYear = 0;
            }
        }
    }
    return draws;
}

TArchive ArchiveOf(const std::vector<PlainDraw>& draws)
{
    TArchive a(TGame::Lotto);
    for (const PlainDraw& p : draws) {
        TDrawArchiveRecord r;
        r.Day = uint8_t(p.day);
        r.Month = uint8_t(p.month);
        r.Year = uint16_t(p.year);
        r.DrawNumber = 1;
        r.DrawOfYear = uint16_t(p.ofYear);
        std::copy(p.n, p.n + 50, r.Numbers.begin());
        // Writing at index Count() puts each draw after the last one, which keeps the archive in
        // date order.
        a.PutDraw(a.Count(), r);
    }
    return a;
}

// Packs the counters into 16 bytes, low byte first, so that both sides hash the same layout
// whatever their own types are. Day and month take one byte, the other values two.
void HashCounters(uint64_t& h, unsigned freq, unsigned cur, unsigned max, unsigned mean, unsigned ld, unsigned lm,
                  unsigned ly, unsigned ed, unsigned em, unsigned ey)
{
    const uint8_t b[16] = {uint8_t(freq), uint8_t(freq >> 8), uint8_t(cur), uint8_t(cur >> 8), uint8_t(max),
                           uint8_t(max >> 8), uint8_t(mean), uint8_t(mean >> 8), uint8_t(ld), uint8_t(lm),
                           uint8_t(ly), uint8_t(ly >> 8), uint8_t(ed), uint8_t(em), uint8_t(ey), uint8_t(ey >> 8)};
    Hash(h, b, sizeof b);
}

// The plain loop: for each triple its count, the draw it last came out in, its longest delay and the
// two dates as draw indexes.
uint64_t PlainTriples(const std::vector<PlainDraw>& draws)
{
    const size_t cells = 90 * 90 * 90;
    // One cell for each ordered triple of numbers. In last, lastAt and maxAt draws are counted
    // from 1, so 0 means none.
    std::vector<unsigned> freq(cells), last(cells), max(cells), lastAt(cells), maxAt(cells);
    unsigned count = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        ++count;
        for (int w = 0; w < 10; ++w) {
            uint8_t s[5];
            std::copy(draws[i].n + w * 5, draws[i].n + w * 5 + 5, s);
            // Sorting gives each triple a single cell, the one with its numbers ascending: 1, 2, 3
            // goes to (0 * 90 + 1) * 90 + 2 = 92.
            std::sort(s, s + 5);
            for (int p = 0; p < 5; ++p)
                for (int q = p + 1; q < 5; ++q)
                    for (int r = q + 1; r < 5; ++r) {
                        const size_t c = (size_t(s[p] - 1) * 90 + size_t(s[q] - 1)) * 90 + size_t(s[r] - 1);
                        // Delays count draws, not wheels: out in draws 5 and 8 gives 3, and a
                        // second wheel in the same draw gives 0 while still adding to the
                        // frequency. A first appearance in draw 7 gives 7, since last starts at 0.
                        const unsigned delay = count - last[c];
                        ++freq[c];
                        lastAt[c] = unsigned(i) + 1;
                        // The strict comparison keeps the earliest of equal longest delays, and so
                        // its date.
                        if (delay > max[c]) {
                            max[c] = delay;
                            maxAt[c] = unsigned(i) + 1;
                        }
                        last[c] = count;
                    }
        }
    }
    uint64_t h = FnvStart;
    for (int b = 1; b <= 88; ++b)
        for (int j = b + 1; j <= 89; ++j)
            for (int k = j + 1; k <= 90; ++k) {
                const size_t c = (size_t(b - 1) * 90 + size_t(j - 1)) * 90 + size_t(k - 1);
                const unsigned cur = count - last[c];
                unsigned m = max[c], at = maxAt[c];
                // A delay still open after the last draw can be the longest; it has no end, so its
                // date is hashed as zeros. A triple that never came out ends here too, with the
                // whole number of draws as its delay.
                if (cur > m) {
                    m = cur;
                    at = 0;
                }
                const PlainDraw* l = lastAt[c] ? &draws[lastAt[c] - 1] : nullptr;
                const PlainDraw* e = at ? &draws[at - 1] : nullptr;
                // The mean delay is a whole-number division, 10000 draws over 3 appearances giving
                // 3333, and 0 for a triple that never came out.
                HashCounters(h, freq[c], cur, m, freq[c] ? count / freq[c] : 0, l ? l->day : 0, l ? l->month : 0,
                             l ? l->year : 0, e ? e->day : 0, e ? e->month : 0, e ? e->year : 0);
            }
    return h;
}

// Takes the situation over the whole archive, which must hold at least one draw because the period
// runs from its first to its last date.
uint64_t SearchTriples(const TArchive& archive)
{
    TDrawPeriodBounds p;
    p.Start = DateOfDraw(archive.Draw(0));
    p.End = DateOfDraw(archive.Draw(archive.Count() - 1));
    p.StartWeek = 1;
    p.EndWeek = 999;
    // All months and wheels are included because the plain loop leaves nothing out.
    p.MonthIncluded.fill(true);
    p.WheelIncluded.fill(true);
    const TSituationTables t = ScanSituation(archive, p, TSituationItems::Triples, [](int) { return false; });
    uint64_t h = FnvStart;
    // The hash depends on order, so the triples are visited exactly as in PlainTriples.
    for (int b = 1; b <= 88; ++b)
        for (int j = b + 1; j <= 89; ++j)
            for (int k = j + 1; k <= 90; ++k) {
                const TSituationCounters& c = t.Triple(b, j, k);
                HashCounters(h, c.Frequency, c.CurrentDelay, c.MaxDelay, c.MeanDelay, c.LastDate.Day,
                             c.LastDate.Month, c.LastDate.Year, c.MaxDelayEndDate.Day, c.MaxDelayEndDate.Month,
                             c.MaxDelayEndDate.Year);
            }
    return h;
}

// Wall seconds of the last pass of each benchmark, kept for Report; 0 until that benchmark has
// run.
double plainSeconds = 0, searchSeconds = 0;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Computes the plain loop's hash once, at the first request, and hands out the stored value after
// that.
uint64_t ReferenceHash()
{
    static uint64_t h = 0;
    static std::once_flag once;
    std::call_once(once, [] { h = PlainTriples(Plain()); });
    return h;
}

void BM_PlainLoop(benchmark::State& st)
{
    uint64_t h = 0;
    for (auto _ : st) {
        const double t0 = Now();
        h = PlainTriples(Plain());
        plainSeconds = Now() - t0;
    }
    // The reference comes from the same function, so this checks that the loop repeats its own
    // result.
    if (h != ReferenceHash()) st.SkipWithError("the plain loop gave other counters");
}

void BM_TripleSituation(benchmark::State& st)
{
    // The archive is built before the loop so that the time covers only the search and its
    // hashing.
    const TArchive archive = ArchiveOf(Plain());
    uint64_t h = 0;
    for (auto _ : st) {
        const double t0 = Now();
        h = SearchTriples(archive);
        searchSeconds = Now() - t0;
    }
    if (h != ReferenceHash()) st.SkipWithError("the triple search's counters differ from the plain loop's");
}

void Report()
{
    // Without a plain loop time there is no ratio to give, and the test also avoids a division by
    // zero.
    if (plainSeconds > 0)
        std::printf("triple situation over %zu draws: %.3f s, plain loop %.3f s, ratio %.2f\n", Draws(), searchSeconds,
                    plainSeconds, searchSeconds / plainSeconds);
}

}  // namespace

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TripleSituation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, Report);
}
