// How fast the season archives' studies go through an archive of 3,000 contests: the sign counts of
// Totocalcio (every cell of its table), the sums of the Totogol results (every line of their list)
// and the archive sign percentages, each against a plain loop of its own that counts the same
// results with the rules written out and writes the same texts. Every run hashes the texts and fails
// when the program's hash differs from the plain loop's; at the end the ratios of the run are
// printed. The studies are one pass each and run on one thread. "--smoke" runs each once on 300
// contests.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "archives/season_studies_1x2.h"
#include "archives/season_studies_percentages.h"
#include "archives/season_studies_totogol.h"
#include "bench/bench_main.h"
#include "bench/record_hash.h"
#include "core/sign_tables.h"

namespace {

size_t Contests()
{
    return SmokeRun() ? 300 : 3000;
}

// A contest as the plain loops see it: its season's first year, its number, and either the sign
// (0, 1, 2; -1 none) of each of the 13 matches or the eight Totogol boxes.
struct PlainContest {
    int year, number;
    std::array<int, 13> signs;
    std::array<int, 8> boxes;
};

// 34 contests a season from 1990, one in fifty without its signs yet; the results from the run
// time's generator.
const std::vector<PlainContest>& Contested()
{
    static std::vector<PlainContest> contests;
    if (contests.size() == Contests()) return contests;
    contests.clear();
    uint32_t seed = 20261227;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((uint64_t(seed) * uint64_t(n)) >> 32);
    };
    for (size_t i = 0; i < Contests(); ++i) {
        PlainContest c{1990 + int(i / 34), 1 + int(i % 34), {}, {}};
        const bool unknown = next(50) == 0;
        for (int& s : c.signs) s = unknown ? -1 : next(3);
        std::array<bool, 33> taken{};
        for (size_t k = 0; k < 8;) {
            const int b = 1 + next(32);
            if (!taken[size_t(b)]) taken[size_t(b)] = true, ++k;
        }
        size_t k = 0;
        for (int b = 1; b <= 32; ++b)
            if (taken[size_t(b)]) c.boxes[k++] = b;
        contests.push_back(c);
    }
    return contests;
}

uint64_t HashTexts(const std::vector<std::string>& texts)
{
    uint64_t h = FnvStart;
    for (const std::string& t : texts) {
        Hash(h, reinterpret_cast<const uint8_t*>(t.data()), t.size());
        const uint8_t end = '\n';
        Hash(h, &end, 1);
    }
    return h;
}

// ---- the plain loops

std::string Right(long long v, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, v);
    return buffer;
}

// delay x frequency / contests with one decimal, halves upwards
std::string Tenths(unsigned long long num, unsigned long long den)
{
    const unsigned long long t = den == 0 ? 0 : (20 * num + den) / (2 * den);
    const std::string text = std::to_string(t / 10) + "." + std::to_string(t % 10);
    return text.size() < 4 ? std::string(4 - text.size(), ' ') + text : text;
}

// The sign counts: for each sign, how many matches it won; the cells of values 0..13, each row its
// label, then per sign the cell and the bar; a "*" line after a highlighted cell.
std::vector<std::string> PlainSignCounts()
{
    const auto& cs = Contested();
    const int lastYear = cs.back().year;
    long long freq[3][14] = {}, seasonFreq[3][14] = {}, last[3][14] = {}, maxGap[3][14] = {};
    long long index = 0;
    for (const PlainContest& c : cs) {
        if (c.signs[0] < 0) continue;  // no sign: not a contest of the study
        int count[3] = {0, 0, 0};
        for (int s : c.signs) ++count[s];
        for (int s = 0; s < 3; ++s) {
            const int v = count[s];
            ++freq[s][v];
            if (c.year == lastYear) ++seasonFreq[s][v];
            if (index - last[s][v] > maxGap[s][v]) maxGap[s][v] = index - last[s][v];
            last[s][v] = index;
        }
        ++index;
    }
    const long long t = index - 1;
    std::vector<std::string> texts;
    for (int v = 0; v <= 13; ++v) {
        texts.push_back(std::string(1, v < 10 ? char('0' + v) : char('A' + v - 10)) + ":\xB3");
        for (int s = 0; s < 3; ++s) {
            if (t - last[s][v] > maxGap[s][v]) maxGap[s][v] = t - last[s][v];
            const long long delay = t - last[s][v];
            std::string cell = Right(freq[s][v], 3) + " (" + Right(seasonFreq[s][v], 3) + ")" + Right(delay, 4) + " " +
                               Right(maxGap[s][v], 4) + " " +
                               (freq[s][v] == 0 ? std::string(" 0.0") : Tenths(delay * freq[s][v], index));
            const bool high = freq[s][v] != 0 && delay * freq[s][v] > index;
            texts.push_back(cell + (high ? "*" : ""));
            texts.push_back("\xB3");
        }
    }
    return texts;
}

// The sums of the eight winning boxes: a line for every sum out.
std::vector<std::string> PlainTotogolSums()
{
    const auto& cs = Contested();
    const int lastYear = cs.back().year;
    struct Entry {
        long long freq = 0, season = 0, delay = 0, maxDelay = 0, run = 0, maxRun = 0;
    };
    std::vector<Entry> e(229);
    long long contests = 0;
    for (const PlainContest& c : cs) {
        int sum = 0;
        for (int b : c.boxes) sum += b;
        for (int v = 36; v <= 228; ++v) {
            Entry& x = e[size_t(v)];
            if (v == sum) {
                ++x.freq;
                if (c.year == lastYear) ++x.season;
                if (x.delay > x.maxDelay) x.maxDelay = x.delay;
                if (x.delay == 0) ++x.run;
                x.delay = 0;
            } else {
                ++x.delay;
                if (x.run > x.maxRun) x.maxRun = x.run;
                x.run = 1;
            }
        }
        ++contests;
    }
    std::vector<std::string> lines;
    for (int v = 36; v <= 228; ++v) {
        Entry& x = e[size_t(v)];
        if (x.freq == 0) continue;
        if (x.delay > x.maxDelay) x.maxDelay = x.delay;
        if (x.run > x.maxRun) x.maxRun = x.run;
        const bool high = x.delay * x.freq > contests;
        lines.push_back(Right(v, 3) + " :  " + Right(x.freq, 3) + " (" + Right(x.season, 3) + ")  " + Right(x.delay, 3) +
                        " " + Tenths(x.delay * x.freq, contests) + " (" + Right(x.maxDelay, 3) + ")  " +
                        Right(x.maxRun, 3) + (high ? "<<" : "  "));
    }
    return lines;
}

// The percentages of every match: how often each sign came out there, weighed by the mean chance of
// its gaps over the last twelve contests and the one before them.
std::vector<std::string> PlainPercentages()
{
    std::vector<const PlainContest*> done;
    for (const PlainContest& c : Contested())
        if (c.signs[0] >= 0) done.push_back(&c);
    std::vector<std::string> rows;
    for (int m = 0; m < 13; ++m) {
        double w[3];
        for (int s = 0; s < 3; ++s) {
            long long times = 0;
            for (const PlainContest* c : done) times += c->signs[size_t(m)] == s;
            int k = 0, gap = 0;
            double sum = 0;
            long long i = (long long)done.size() - 1;
            for (int seen = 0; seen < 12 && i >= 0; ++seen, --i) {
                if (done[size_t(i)]->signs[size_t(m)] == s) {
                    ++k, sum += 100.0 * (1.0 - std::pow(2.0 / 3.0, gap)), gap = 0;
                } else {
                    ++gap;
                }
            }
            for (; i >= 0; --i) {
                ++gap;
                if (done[size_t(i)]->signs[size_t(m)] == s) {
                    ++k, sum += 100.0 * (1.0 - std::pow(2.0 / 3.0, gap));
                    break;
                }
            }
            w[s] = k == 0 ? 0 : sum / k * double(times) / 1000.0;
        }
        const double all = w[0] + w[1] + w[2];
        int one = 33, x = 33;
        if (all > 0) {
            one = int(std::floor(w[0] / all * 100 + 0.5));
            x = int(std::floor(w[1] / all * 100 + 0.5));
            if (one + x > 100) x = 100 - one;
        }
        rows.push_back(std::to_string(one) + " " + std::to_string(x) + " " + std::to_string(100 - one - x));
    }
    return rows;
}

// ---- the program's studies

TArchive ProgramArchive(TGame game)
{
    TArchive a(game);
    for (const PlainContest& c : Contested()) {
        TSeasonArchiveRecord r;
        r.Season = uint8_t(c.year % 100);
        r.Contest = uint8_t(c.number);
        if (game == TGame::Totogol) {
            for (int b : c.boxes) r.Words[size_t(b <= 15 ? 0 : b <= 30 ? 1 : 2)] |= uint16_t(1u << ((b - 1) % 15));
        } else {
            for (size_t m = 0; m < 13; ++m)
                if (c.signs[m] >= 0) r.Words[size_t(c.signs[m])] |= uint16_t(1u << m);
        }
        a.PutSeason(a.Count(), r);
    }
    return a;
}

const SignPatternTables& Tables()
{
    static std::unique_ptr<SignPatternTables> t = [] {
        auto made = std::make_unique<SignPatternTables>();
        FillFixedSignTables(*made);
        FillPatternTables13(*made);
        return made;
    }();
    return *t;
}

std::vector<std::string> PieceTexts(const TStudyResult& r)
{
    std::vector<std::string> texts;
    for (const TStudyPiece& p : r.Pieces) texts.push_back(p.Text + (p.Highlighted ? "*" : ""));
    return texts;
}

std::vector<std::string> PercentageRows(const TStatisticPercentages1X2& p)
{
    std::vector<std::string> rows;
    for (const auto& row : p.Percent)
        rows.push_back(std::to_string(row[0]) + " " + std::to_string(row[1]) + " " + std::to_string(row[2]));
    return rows;
}

enum Study { SignCounts, TotogolSums, Percentages };
const char* const StudyNames[] = {"sign counts", "Totogol sums", "sign percentages"};

std::vector<std::string> PlainTexts(int study)
{
    switch (study) {
    case SignCounts: return PlainSignCounts();
    case TotogolSums: return PlainTotogolSums();
    default: return PlainPercentages();
    }
}

uint64_t ReferenceHash(int study)
{
    static std::map<std::pair<int, size_t>, uint64_t> hashes;
    const auto key = std::make_pair(study, Contests());
    if (!hashes.count(key)) hashes[key] = HashTexts(PlainTexts(study));
    return hashes[key];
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

void BM_PlainLoop(benchmark::State& st)
{
    const int study = int(st.range(0));
    uint64_t h = 0;
    double best = 1e9;
    for (auto _ : st) {
        const double start = Now();
        h = HashTexts(PlainTexts(study));
        best = std::min(best, Now() - start);
    }
    Seconds()[std::string("plain ") + StudyNames[study]] = best;
    if (h != ReferenceHash(study)) st.SkipWithError("the plain loop gave other texts");
}

void BM_Study(benchmark::State& st)
{
    const int study = int(st.range(0));
    const TArchive archive = ProgramArchive(study == TotogolSums ? TGame::Totogol : TGame::Totocalcio);
    const TSeasonStudyInput in{archive, archive.Game(), {1948, 2047}, &Tables()};
    uint64_t h = 0;
    double best = 1e9;
    for (auto _ : st) {
        const double start = Now();
        switch (study) {
        case SignCounts: h = HashTexts(PieceTexts(SignStudyResult(6004, in))); break;
        case TotogolSums: h = HashTexts(TotogolStudyResult(7, in).List->Lines); break;
        default: h = HashTexts(PercentageRows(*ArchiveSignPercentages(archive, 13))); break;
        }
        best = std::min(best, Now() - start);
    }
    Seconds()[std::string("study ") + StudyNames[study]] = best;
    if (h != ReferenceHash(study)) st.SkipWithError("the study's texts differ from the plain loop's");
    st.counters["contests"] = double(archive.Count());
}

void PrintRatios()
{
    const auto& s = Seconds();
    std::printf("\nRatios of this run (%zu contests; one thread: a study is one pass):\n", Contests());
    for (const char* name : StudyNames) {
        const std::string a = std::string("study ") + name, b = std::string("plain ") + name;
        if (s.count(a) && s.count(b) && s.at(b) > 0)
            std::printf("  %-20s study %8.3f ms, plain loop %8.3f ms, study / plain loop %6.2f\n", name, s.at(a) * 1e3,
                        s.at(b) * 1e3, s.at(a) / s.at(b));
    }
}

}  // namespace

BENCHMARK(BM_PlainLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Study)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
