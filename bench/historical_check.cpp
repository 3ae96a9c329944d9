// How fast the historical check of an Enalotto system goes through an archive of 3,000 draws: a
// forecast of 60 numbers with two conditions (a sum of 150 to 300 and at most three even numbers),
// every draw's "6", "5+1", "5" and "4" columns tested (the "3" too in a second run), against a plain
// loop of its own that walks the same draws with the same rules written out and writes the report
// itself. Every run hashes the report's lines and fails when the check's hash differs from the plain
// loop's; the check runs on one thread and on every core, and at the end the ratios of the run are
// printed. "--smoke" runs each once on 200 draws and a forecast of 40 numbers.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "bench/bench_main.h"
#include "bench/record_hash.h"
#include "check/historical_check.h"
#include "check/historical_check_report.h"
#include "expand/expansion_workers.h"

namespace {

// Both sides take these limits from here, PlainKeeps and PlainReport directly and EngineTester
// through its tables, so a change reaches the two together. All three bounds are inclusive: a sum
// of 150 or 300 passes, and so do three even numbers.
constexpr int SumLow = 150, SumHigh = 300, EvenHighest = 3;

size_t Draws()
{
    return SmokeRun() ? 200 : 3000;
}

int ForecastSize()
{
    return SmokeRun() ? 40 : 60;
}

// The forecast: the numbers 1.. of the forecast size, taken every third number first.
std::vector<uint8_t> Forecast()
{
    // For 60 numbers the first round gives 1, 4, ... 88 and the second 2, 5, ... 89, thirty each,
    // so the third adds nothing; for 40 the second round stops at 29.
    std::vector<uint8_t> f;
    for (int start = 1; start <= 3; ++start)
        for (int n = start; n <= 90 && int(f.size()) < ForecastSize(); n += 3) f.push_back(uint8_t(n));
    return f;
}

struct PlainDraw {
    int day, month, year;
    std::array<int, 7> n;  // six, then the jolly
};

// The draws, three a week from 1990, their numbers from the run time's generator.
const std::vector<PlainDraw>& Archive()
{
    static std::vector<PlainDraw> draws;
    static size_t made = 0;
    if (made == Draws()) return draws;
    draws.clear();
    // The fixed seed gives the same draws in every run. next(n) takes the high 32 bits of seed
    // times n, so its result lies in 0..n-1.
    uint32_t seed = 20260105;
    auto next = [&seed](int n) {
        seed = seed * 134775813u + 1u;
        return int((uint64_t(seed) * uint64_t(n)) >> 32);
    };
    int day = 2, month = 1, year = 1990;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (size_t i = 0; i < Draws(); ++i) {
        PlainDraw d{day, month, year, {}};
        // k moves on only when v is not among the k numbers already placed, so a repeat is drawn
        // again and the seven are distinct. PlainReport relies on this: the jolly is never one of
        // the six.
        for (size_t k = 0; k < 7;) {
            const int v = 1 + next(90);
            if (std::find(d.n.begin(), d.n.begin() + long(k), v) == d.n.begin() + long(k)) d.n[k++] = v;
        }
        draws.push_back(d);
        // Steps of 2, 2 and 3 days add up to a week: 2, 4, 6, then 9 January. No step is longer
        // than a month, so one carry is enough: 30 January plus 2 is 32, less 31 gives 1 February.
        day += i % 3 == 2 ? 3 : 2;
        const int length = lengths[month - 1] + (month == 2 && year % 4 == 0);
        if (day > length) {
            day -= length;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    made = Draws();
    return draws;
}

// ---- the plain loop, its rules and its report written out

bool PlainKeeps(const int* x, int k)
{
    int sum = 0, even = 0;
    for (int i = 0; i < k; ++i) {
        sum += x[i];
        even += x[i] % 2 == 0;
    }
    return sum >= SumLow && sum <= SumHigh && even <= EvenHighest;
}

std::string Pad(std::string s, size_t w = 45)
{
    if (s.size() < w) s.append(w - s.size(), ' ');
    return s;
}

std::string Format(const char* f, double v)
{
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

std::string PlainRule()
{
    std::string r;
    for (int i = 0; i < 22; ++i) r += "\xC4\xC4 ";
    return r;
}

// Walks each draw once, gathering the detail lines in records and the totals beside them, because
// the summary stands before the details but needs the totals of all draws. The lines must equal
// those of HistoricalCheckReport byte for byte, padding included, since only hashes are compared.
std::vector<std::string> PlainReport(bool threes)
{
    const std::vector<uint8_t> forecast = Forecast();
    std::array<bool, 91> inPlay{};
    for (uint8_t v : forecast) inPlay[v] = true;
    uint64_t tested = 0, withWin = 0, analysed = 0;
    // kinds 2 ("Pari e Dispari") and 7 ("Somme Ammesse"): discarded with the others and alone
    uint64_t evenOthers = 0, evenAlone = 0, sumOthers = 0, sumAlone = 0;
    std::vector<std::string> records;
    for (const PlainDraw& d : Archive()) {
        ++tested;
        std::array<int, 6> six;
        std::copy_n(d.n.begin(), 6, six.begin());
        std::sort(six.begin(), six.end());
        std::vector<int> hits, misses;
        // Splits the forecast by the drawn six, so there are at most 6 hits, and hits and misses
        // together give the whole forecast. A jolly that is in the forecast lands in misses.
        for (uint8_t v : forecast) (std::find(six.begin(), six.end(), int(v)) != six.end() ? hits : misses).push_back(v);
        std::array<uint64_t, 5> w{};
        // the drawn six, analysed
        bool forecastOk = true;
        int sum = 0, even = 0;
        for (int v : six) {
            forecastOk = forecastOk && inPlay[size_t(v)];
            sum += v;
            even += v % 2 == 0;
        }
        const bool evenOk = even <= EvenHighest, sumOk = sum >= SumLow && sum <= SumHigh;
        if (forecastOk && evenOk && sumOk) w[0] = 1;
        ++analysed;
        // A condition counts under "others" whenever it fails and under "alone" only when the
        // other one holds. A sum of 320 with two even numbers raises both sum counters; with five
        // even numbers it raises sumOthers and evenOthers and neither "alone". The forecast plays
        // no part here.
        evenOthers += !evenOk;
        sumOthers += !sumOk;
        evenAlone += !evenOk && sumOk;
        sumAlone += !sumOk && evenOk;
        // the lower categories: keep of the hits with the jolly or add of the misses
        const int h = int(hits.size()), k = int(misses.size());
        // Counts the columns of six that take exactly keep of the hits, fill up with the jolly or
        // with add misses, and pass PlainKeeps. keep and add must make 6, or keep must be 5 with
        // the jolly, as x has six places.
        auto count = [&](int keep, int add, bool jolly) {
            uint64_t c = 0;
            std::vector<int> x(6);
            // choices of keep of h as bit masks, then of add of k
            for (uint32_t km = 0; km < (1u << h); ++km) {
                if (__builtin_popcount(km) != keep) continue;
                int at = 0;
                for (int i = 0; i < h; ++i)
                    if (km >> i & 1) x[size_t(at++)] = hits[size_t(i)];
                if (jolly) {
                    x[5] = d.n[6];
                    if (inPlay[size_t(d.n[6])] && PlainKeeps(x.data(), 6)) ++c;
                    continue;
                }
                std::vector<int> picked(static_cast<size_t>(add));
                for (int i = 0; i < add; ++i) picked[size_t(i)] = i;
                while (add <= k) {
                    for (int i = 0; i < add; ++i) x[size_t(keep + i)] = misses[size_t(picked[size_t(i)])];
                    if (PlainKeeps(x.data(), 6)) ++c;
                    // Steps to the next ascending choice: the rightmost index not yet at its
                    // highest value goes up and those after it follow on directly. With add = 2
                    // and k = 4, {0,3} becomes {1,2}; after {2,3} i falls below 0 and the loop
                    // ends.
                    int i = add - 1;
                    while (i >= 0 && picked[size_t(i)] == k - add + i) --i;
                    if (i < 0) break;
                    ++picked[size_t(i)];
                    for (int j = i + 1; j < add; ++j) picked[size_t(j)] = picked[size_t(j - 1)] + 1;
                }
            }
            return c;
        };
        if (h >= 5) {
            w[1] = count(5, 0, true);
            w[2] = count(5, 1, false);
            // The choices of one miss include the jolly, so its columns were counted under "5" too
            // and must come off. With 5 hits, 55 misses, the jolly in the forecast and every
            // column kept, w[1] is 1 and w[2] goes from 55 to 54. The min keeps the unsigned
            // difference from wrapping.
            w[2] -= std::min(w[2], w[1]);
        }
        // These are the long counts: 4 hits of 60 numbers leave 56 misses and 1,540 pairs to try,
        // 3 hits leave 57 misses and 29,260 triples.
        if (h >= 4) w[3] = count(4, 2, false);
        if (h >= 3 && threes) w[4] = count(3, 3, false);
        bool any = false;
        char head[64];
        std::snprintf(head, sizeof head, " Estrazione del %2d/%2d/%4d : ", d.day, d.month, d.year);
        std::string line = head;
        static const char* const names[] = {" \"6\" ", " \"5+1\" ", " \"5\" ", " \"4\" ", " \"3\""};
        for (size_t c = 0; c < 5; ++c) {
            if (w[c] == 0) continue;
            any = true;
            line += std::to_string(w[c]) + names[c];
            // Looks ahead so that "E " stands only between two categories: one "5+1" and 54 "5"
            // read 1 "5+1" E 54 "5".
            bool later = false;
            for (size_t l = c + 1; l < 5; ++l) later = later || w[l] > 0;
            if (c < 4 && later) line += "E ";
        }
        if (!any) line += "Nessuna vincita.";
        withWin += any;
        records.push_back(Pad(line));
        if (!forecastOk) records.push_back(Pad("\x02 ERRORE Pronostico"));
        if (!evenOk) records.push_back(Pad("\x02 ERRORE Pari e Dispari"));
        if (!sumOk) records.push_back(Pad("\x02 ERRORE Somme Ammesse"));
        if (forecastOk && evenOk && sumOk) records.push_back("\x01 Nessun Errore !");
    }
    std::vector<std::string> lines = {Pad("RIEPILOGO :"), std::string(45, '-')};
    lines.push_back(withWin ? Pad(" Estrazioni con vincite : " + std::to_string(withWin) + " su " + std::to_string(tested) +
                                  " ( " + Format("%4.1f", double(withWin) / double(tested) * 100.0) + "% )")
                            : Pad(" Non realizza mai alcuna vincita ! "));
    lines.push_back(PlainRule() + " ");
    lines.push_back("ANALISI STORICA CONDIZIONI" + std::string(41, ' '));
    lines.push_back(std::string(46, ' ') + "Colonne Scartate" + std::string(5, ' '));
    lines.push_back(std::string(41, ' ') + "Con le altre" + std::string(7, ' ') + "Da sola");
    lines.push_back(PlainRule() + " ");
    auto kind = [&](const char* name, uint64_t others, uint64_t alone) {
        char b[128];
        std::snprintf(b, sizeof b, "%-40s%7llu(%s%%) %7llu(%s%%)     ", name, (unsigned long long)others,
                      Format("%3.0f", double(others) / double(analysed) * 100.0).c_str(), (unsigned long long)alone,
                      Format("%3.0f", double(alone) / double(analysed) * 100.0).c_str());
        lines.push_back(b);
    };
    kind("Pari e Dispari", evenOthers, evenAlone);
    kind("Somme Ammesse", sumOthers, sumAlone);
    lines.push_back(std::string(45, '-'));
    lines.push_back(Pad("RISULTATI DETTAGLIATI:"));
    lines.push_back(std::string(45, '-'));
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
}

uint64_t HashLines(const std::vector<std::string>& lines)
{
    uint64_t h = FnvStart;
    for (const std::string& l : lines) {
        Hash(h, reinterpret_cast<const uint8_t*>(l.data()), l.size());
        // The newline is hashed after each line so that the line breaks count: "ab", "c" and "a",
        // "bc" give different hashes.
        const uint8_t end = '\n';
        Hash(h, &end, 1);
    }
    return h;
}

// ---- the program's check

TArchive EngineArchive()
{
    TArchive a(TGame::Enalotto);
    uint16_t number = 1;
    int lastYear = 0, ofYear = 0;
    for (const PlainDraw& d : Archive()) {
        TDrawArchiveRecord r;
        r.Day = uint8_t(d.day);
        r.Month = uint8_t(d.month);
        r.Year = uint16_t(d.year);
        ofYear = d.year == lastYear ? ofYear + 1 : 1;
        lastYear = d.year;
        r.DrawNumber = number++;
        r.DrawOfYear = uint16_t(ofYear);
        for (size_t i = 0; i < 7; ++i) r.Numbers[i] = uint8_t(d.n[i]);
        a.PutDraw(a.Count(), r);
    }
    return a;
}

std::unique_ptr<THistoricalTester> EngineTester(bool threes)
{
    NumberConditionSetup s;
    s.Game = TGame::Enalotto;
    s.ColumnSize = 6;
    // Puts the rules of PlainKeeps into the program's tables: one range of sums, and 0 to 3 even
    // numbers allowed. A rule changed on one side only would make the reports differ.
    s.WorkingStates[ConditionAllowedSumsLE] = 1;
    s.Tables.AllowedSums.Count = 1;
    s.Tables.AllowedSums.Lo[0] = SumLow;
    s.Tables.AllowedSums.Hi[0] = SumHigh;
    s.WorkingStates[ConditionEvenOddLE] = 1;
    s.Tables.EvenOdd[0].InUse = 1;
    for (int e = 0; e <= EvenHighest; ++e) s.Tables.EvenOdd[0].Allow[size_t(e)] = 1;
    return MakeNumberGamesTester(std::move(s), Forecast(), 0, threes);
}

THistoricalCheckBounds WholeArchive()
{
    THistoricalCheckBounds b;
    // The two dates enclose the archive, which starts in 1990, as the check must cover the same
    // draws as the plain loop, which skips none.
    b.Period = CheckDrawPeriod({"31/12/2047", "1/1/1948", "999", "1", 0x0FFF, 0}).Bounds;
    return b;
}

std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Name(const char* what, int threads, bool threes)
{
    // BM_HistoricalCheck passes its argument and not the resolved thread count, so 0 becomes
    // "/all" even on a machine with one core. PrintRatios looks the times up under the same keys.
    return std::string(what) + (threads == 1 ? "/1" : "/all") + (threes ? "/3" : "/4");
}

uint64_t ReferenceHash(bool threes)
{
    static std::once_flag once[2];
    static uint64_t hashes[2];
    // Computed once for each variant. The benchmarks ask for it after their loops, so it stays out
    // of the measured time.
    std::call_once(once[threes], [threes] { hashes[threes] = HashLines(PlainReport(threes)); });
    return hashes[threes];
}

// Arg 0: with the "3".
void BM_PlainLoop(benchmark::State& st)
{
    const bool threes = st.range(0) != 0;
    uint64_t h = 0;
    for (auto _ : st) {
        const double start = Now();
        h = HashLines(PlainReport(threes));
        Seconds()[Name("plain", 1, threes)] = Now() - start;
    }
    if (h != ReferenceHash(threes)) st.SkipWithError("the plain loop gave another report");
}

// Arg 0: the threads (0 every core); arg 1: with the "3".
void BM_HistoricalCheck(benchmark::State& st)
{
    const int threads = st.range(0) == 0 ? ExpansionThreadCount(0) : int(st.range(0));
    const bool threes = st.range(1) != 0;
    // The archive and the tester are built before the loop and not timed. The walk, the report and
    // the hash are timed, as the report and the hash are in the plain loop.
    const TArchive archive = EngineArchive();
    const auto tester = EngineTester(threes);
    uint64_t h = 0;
    for (auto _ : st) {
        const double start = Now();
        std::atomic<bool> stop{false};
        const THistoricalWalk walk = WalkHistoricalCheck(*tester, archive, WholeArchive(), threads, stop);
        h = HashLines(HistoricalCheckReport(*tester, archive, walk));
        Seconds()[Name("check", int(st.range(0)), threes)] = Now() - start;
    }
    if (h != ReferenceHash(threes)) st.SkipWithError("the check's report differs from the plain loop's");
    st.counters["threads"] = threads;
    st.counters["draws"] = double(archive.Count());
}

void Ratio(const char* what, const std::string& a, const std::string& b)
{
    const auto& s = Seconds();
    if (s.count(a) && s.count(b) && s.at(b) > 0) std::printf("  %-52s %6.2f\n", what, s.at(a) / s.at(b));
}

void PrintRatios()
{
    if (Seconds().empty()) return;
    std::printf("\nRatios of this run (%zu draws, a forecast of %d numbers; all = %d threads):\n", Draws(), ForecastSize(),
                ExpansionThreadCount(0));
    for (bool threes : {false, true}) {
        std::printf(" %s\n", threes ? "with the \"3\"" : "without the \"3\"");
        Ratio("check on 1 thread / plain loop on 1 thread", Name("check", 1, threes), Name("plain", 1, threes));
        Ratio("check on all / plain loop on 1 thread", Name("check", 0, threes), Name("plain", 1, threes));
        Ratio("check on 1 thread / check on all", Name("check", 1, threes), Name("check", 0, threes));
    }
}

}  // namespace

BENCHMARK(BM_PlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// The work may run on other threads, whose processor time the main thread's clock would miss, so
// wall time is measured. The product gives four runs: one thread and every core, each without and
// with the "3".
BENCHMARK(BM_HistoricalCheck)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
