// How fast the Tris expansion tests and writes every tris of a forecast of 30 horses in every
// placing (24,360 tris), with no condition and against real conditions (even/odd formulas, sums with
// a recovery level, remainders, the three distances, excluded tris, two filter columns on a Link,
// the percentage sum, multiple wins), set against a plain loop of its own that says the same
// conditions in words; and how fast the merge of single tickets of the condensation runs against the
// plain scan it replaces. Every run compares a hash of the records with the plain loop's and fails
// on a difference; at the end the ratios of the fastest iterations of the run are printed. "--smoke"
// runs each once, the merges on a tenth of the tickets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/literal_tris_merge.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "editors/tris_excluded_editors.h"
#include "editors/tris_interval_editors.h"
#include "editors/tris_pattern_editors.h"
#include "expand/tris_expansion.h"
#include "reduce/tris_condensation.h"

namespace {

// Each byte is folded in by xor and then a multiply that wraps modulo 2^64, so the order of the
// bytes counts as much as their values. Hashes are only compared with others made here in the same
// run, so the start value and multiplier matter only in being the same for both sides; n = 0
// returns the start value.
uint64_t Hash(const uint8_t* data, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Made-up percentages from 0 to 36, so they fit the uint8_t table in Job(). PlainCopies calls the
// same function, so changing the formula moves both sides together. Place 1, horse 1 gives 7 + 13
// = 20.
int Percent(int place, int horse)
{
    return (horse * 7 + place * 13) % 37;
}

std::vector<uint8_t> Record(size_t bytes, std::initializer_list<std::pair<size_t, const char*>> texts, size_t n,
                            uint16_t word = 0)
{
    std::vector<uint8_t> r(bytes, 0);
    // The word is stored low byte first and before the texts, so a text at offset 0 overwrites it:
    // callers pass one or the other.
    r[0] = uint8_t(word);
    r[1] = uint8_t(word >> 8);
    for (const auto& [at, text] : texts)
        SetShortTextAt(r, at, n, text);
    return r;
}

const TrisExpansionJob& Job()
{
    // Built once, on the first call, and shared by reference afterwards. Each condition set here
    // has its counterpart in PlainCopies; a change on one side only makes the hashes part.
    static const TrisExpansionJob job = [] {
        TrisExpansionJob j;
        std::array<std::string, TrisHorses> signs;
        signs.fill("N");
        j.Forecast = CompileForecastTris(signs, "").Tables;
        CompiledConditionsTris& c = j.Conditions;
        // 0x7E clears the first and last of eight bits, which answers to PlainCopies refusing a
        // tris with no odd horse or with three.
        CheckEvenOddTris(Record(36, {}, 3, 0x7E), c);
        // Sums 20..30 carry the recovery level A, sums 31..60 carry none: the first row costs a
        // miss at that level, the second costs nothing.
        CheckAllowedSumsTris(Record(67, {{0, "20..30"}, {9, "A"}, {13, "31..60"}}, 8), c);
        CheckRemaindersTris(Record(76, {}, 3, 0x3), c);
        CheckMinDistanceTris(Record(57, {{0, "1..6"}}, 6), c);
        CheckMeanDistanceTris(Record(57, {{0, "2..20"}}, 6), c);
        CheckMaxDistanceTris(Record(57, {{0, "4..25"}}, 6), c);
        // Three bytes a horse and nine a row: 5-9-20 is excluded outright, while 1-2-3 has the
        // level A in the second of the four-byte fields that start at 135.
        CheckExcludedTris(Record(197, {{0, "5"}, {3, "9"}, {6, "20"}, {9, "1"}, {12, "2"}, {15, "3"}, {135 + 4, "A"}}, 2),
                          c);
        // Four bytes a horse: horse 1 is marked for place 1 and horse 5, at 4 * 4, for place 3.
        // The text at 120, behind the thirty horses, is the number of copies.
        std::vector<uint8_t> wins = Record(126, {{0, "1"}, {4 * 4, "3"}}, 3);
        SetShortTextAt(wins, 120, 5, "3");
        CheckMultipleWinsTris(wins, c);
        for (int place = 0; place < 3; ++place)
            for (int h = 1; h <= TrisHorses; ++h)
                c.TechnicalPercent[size_t(place)][size_t(h - 1)] = uint8_t(Percent(place + 1, h));
        CheckPercentageSumTris(Record(67, {{0, "10..80"}}, 8), c);
        c.TechnicalPercent = {};
        for (int place = 0; place < 3; ++place)
            for (int h = 1; h <= TrisHorses; ++h)
                c.TechnicalPercent[size_t(place)][size_t(h - 1)] = uint8_t(Percent(place + 1, h));
        // 3 first, 8 second, 13 third, up to two presences; 21..25 in any place, at most one.
        FilterColumnRecordTris f1, f2;
        // Horses are stored from index 0, so index 2 is horse 3, 7 is horse 8 and 12 is horse 13.
        f1.Places[0][2] = f1.Places[1][7] = f1.Places[2][12] = 1;
        // Indexed by the number of presences, 0 to 3: only all three together fail this column.
        f1.PresenceVerdicts = {1, 1, 1, 0};
        f1.Link = 1;
        f1.Value = 1;
        for (int h = 20; h < 25; ++h)
            f2.Places[0][size_t(h)] = f2.Places[1][size_t(h)] = f2.Places[2][size_t(h)] = 1;
        f2.PresenceVerdicts = {1, 1, 0, 0};
        f2.Link = 1;
        f2.Value = 1;
        c.FilterColumns = {f1, f2};
        for (int number : {ConditionEvenOddTris, ConditionAllowedSumsTris, ConditionRemaindersTris,
                           ConditionMinDistanceTris, ConditionMeanDistanceTris, ConditionMaxDistanceTris,
                           ConditionExcludedTris, ConditionFilterColumnsTris, ConditionPercentageSumTris,
                           ConditionMultipleWinsTris})
            j.WorkingStates[size_t(number)] = 1;
        auto limits = std::make_shared<LinkLimitTables>();
        // At least one of the two columns must hold. 3-8-13 fails the first but has no horse in
        // 21..25, so it passes the second and the Link stands.
        limits->LinkLimits[1].MinFilters = 1;
        limits->LinkLimits[1].MaxFilters = 2;
        limits->LinkLimits[1].AllowedMisses = 1;
        limits->LinkLimits[1].MaxPointSum = 65525;
        limits->LinksInUse = {1};
        // Up to one miss at level A is tolerated, the missA > 1 of PlainCopies.
        limits->RecoveryLevelLimits[1] = {0, 1};
        limits->RecoveryLevelLimits[37] = {0, 1};
        limits->LevelsInUse = {1};
        j.Links.LinkUpperBound = 2;
        j.Links.HighestRecoveryLevel = 1;
        j.Links.Limits = limits;
        j.CostPerColumn = 1000;
        return j;
    }();
    return job;
}

// The conditions above in words: the copies a tris is played.
int PlainCopies(int f, int s, int t)
{
    const int odd = (f & 1) + (s & 1) + (t & 1);
    if (odd == 0 || odd == 3)
        return 0;
    const int sum = f + s + t;
    if (sum < 20 || sum > 60 || sum % 3 == 2)
        return 0;
    // A miss at level A does not refuse the tris on the spot; it is counted here and judged with
    // the percentages at the end.
    int missA = sum <= 30;
    // The distances are taken on the horses in ascending order, whatever their places; the middle
    // one is what the sum leaves. For 20-1-4, a = 1, c = 20 and b = 25 - 21 = 4, with gaps 3 and
    // 16.
    int a = std::min({f, s, t}), c = std::max({f, s, t}), b = sum - a - c;
    const int g1 = b - a, g2 = c - b;
    // The minimum distance is the smaller gap, the mean distance is judged as the larger gap and
    // not as an average, and the maximum distance runs from lowest to highest. The smaller gap
    // needs no lower test, since distinct horses are at least 1 apart.
    if (std::min(g1, g2) > 6 || std::max(g1, g2) < 2 || std::max(g1, g2) > 20 || c - a < 4 || c - a > 25)
        return 0;
    if (a == 5 && b == 9 && c == 20)
        return 0;
    missA += a == 1 && b == 2 && c == 3;
    const int p1 = (f == 3) + (s == 8) + (t == 13);
    const int p2 = (f >= 21 && f <= 25) + (s >= 21 && s <= 25) + (t >= 21 && t <= 25);
    if ((p1 <= 2) + (p2 <= 1) < 1)
        return 0;
    // 1-7-20 gives 20 + 1 + 31 = 52 and passes; its sum of 28 costs the one miss allowed.
    const int percent = Percent(1, f) + Percent(2, s) + Percent(3, t);
    if (percent < 10 || percent > 80 || missA > 1)
        return 0;
    // A tris that meets both winning terms still gets three copies, not more.
    return f == 1 || t == 5 ? 3 : 1;
}

// The forecast alone: every tris, once.
const TrisExpansionJob& ForecastOnlyJob()
{
    static const TrisExpansionJob job = [] {
        TrisExpansionJob j;
        // Only the forecast is taken over; working states and Links keep their defaults.
        j.Forecast = Job().Forecast;
        j.CostPerColumn = 1000;
        return j;
    }();
    return job;
}

std::vector<uint8_t> PlainTickets(bool conditions)
{
    std::vector<uint8_t> out;
    // The first horse changes slowest and the third fastest. The hash depends on this order, so
    // the engine must write its tickets in the same one.
    for (int f = 1; f <= 30; ++f)
        for (int s = 1; s <= 30; ++s)
            for (int t = 1; t <= 30; ++t) {
                if (f == s || f == t || s == t)
                    continue;
                // Copies are whole records repeated one after the other; zero copies write
                // nothing.
                for (int k = conditions ? PlainCopies(f, s, t) : 1; k > 0; --k) {
                    uint8_t r[16] = {};
                    for (auto [p, h] : {std::pair{0, f}, {1, s}, {2, t}}) {
                        // Each place has two 16-bit words, low byte first: horses 1..15 in the
                        // first, 16..30 in the second, both from bit 0. Horse 20 is bit 4 of the
                        // second word, so byte p * 4 + 2 becomes 0x10.
                        const unsigned bit = 1u << (h <= 15 ? h - 1 : h - 16);
                        r[p * 4 + (h <= 15 ? 0 : 2)] = uint8_t(bit);
                        r[p * 4 + (h <= 15 ? 1 : 3)] = uint8_t(bit >> 8);
                    }
                    r[12] = 1;
                    r[14] = 1;
                    out.insert(out.end(), r, r + 16);
                }
            }
    return out;
}

uint64_t PlainHash(bool conditions)
{
    // Both hashes are computed on the first call, which falls inside a timed iteration; later
    // calls only look them up.
    static const std::array<uint64_t, 2> h = [] {
        std::array<uint64_t, 2> hashes{};
        for (bool c : {false, true}) {
            const std::vector<uint8_t> t = PlainTickets(c);
            hashes[c] = Hash(t.data(), t.size());
        }
        return hashes;
    }();
    return h[conditions];
}

// The fastest iteration of each benchmark, for the ratios at the end.
std::map<std::string, double>& Fastest()
{
    static std::map<std::string, double> fastest;
    return fastest;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Keep(const std::string& name, double seconds)
{
    // emplace leaves an existing entry alone, so a repeated name falls through to the minimum.
    auto [it, added] = Fastest().emplace(name, seconds);
    if (!added)
        it->second = std::min(it->second, seconds);
}

// Keep and PrintRatios both build their keys here, so the names cannot drift apart.
std::string Side(const char* side, bool conditions)
{
    return std::string(side) + (conditions ? "/conditions" : "/none");
}

void BM_PlainLoop(benchmark::State& st)
{
    const bool conditions = st.range(0) != 0;
    for (auto _ : st) {
        // The time kept includes the hash and its comparison, as in BM_Engine, so the ratio sets
        // like against like.
        const double start = Now();
        const std::vector<uint8_t> t = PlainTickets(conditions);
        if (Hash(t.data(), t.size()) != PlainHash(conditions))
            st.SkipWithError("the plain loop changed its mind");
        benchmark::DoNotOptimize(t.data());
        Keep(Side("plain", conditions), Now() - start);
    }
    // The rate counts the tris tested, not the tickets written, which conditions make fewer or
    // repeat.
    st.counters["tris/s"] = benchmark::Counter(24360.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Engine(benchmark::State& st)
{
    const bool conditions = st.range(0) != 0;
    const TrisExpansionJob& job = conditions ? Job() : ForecastOnlyJob();
    for (auto _ : st) {
        const double start = Now();
        // State, sink and writer are new in each iteration, so counters and bytes start from
        // nothing.
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        auto sink = std::make_unique<TMemorySink>();
        // Taken before the move, since the writer then owns the sink; the pointer is good only
        // while the writer lives.
        TMemorySink* bytes = sink.get();
        ColumnFileWriter writer(std::move(sink), 16);
        ExpandTris(job, state, TrisOutputs{&writer, {}, nullptr});
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 3);
        const std::vector<uint8_t>& b = bytes->Bytes();
        // The last six bytes are the trailer, which the plain loop does not make. The size is
        // tested first because size() - 6 would wrap on a shorter output.
        if (b.size() < 6 || Hash(b.data(), b.size() - 6) != PlainHash(conditions))
            st.SkipWithError("the engine's tickets differ from the plain loop's");
        Keep(Side("engine", conditions), Now() - start);
    }
    st.counters["tris/s"] = benchmark::Counter(24360.0, benchmark::Counter::kIsIterationInvariantRate);
}

void PrintRatios()
{
    const auto& f = Fastest();
    std::printf("\nThe engine's time over the plain loop's (fastest iterations of this run, 24,360 tris):\n");
    for (bool conditions : {false, true}) {
        const std::string engine = Side("engine", conditions), plain = Side("plain", conditions);
        // A side left out of the run, for instance by a benchmark filter, has no entry, and its
        // line is skipped.
        if (f.count(engine) && f.count(plain) && f.at(plain) > 0)
            std::printf("  %-20s %6.0f us / %6.0f us = %5.2f\n", conditions ? "with the conditions" : "no condition",
                        f.at(engine) * 1e6, f.at(plain) * 1e6, f.at(engine) / f.at(plain));
    }
}

// Single tickets of eight horses in a scattered order, as the condensation leaves them when no
// compound ticket takes them: from 3000 draws, or 300 for the smoke run.
std::vector<TTrisTicketRecord> Singles()
{
    std::vector<TTrisTicketRecord> t;
    // The fixed seed gives the same list on every call, which the comparison with PlainMergeHash
    // relies on.
    uint32_t seed = 1717;
    for (int k = 0, n = SmokeRun() ? 300 : 3000; k < n; ++k) {
        seed = seed * 134775813u + 1;
        // Scales the 32-bit draw to 0..11 without a remainder, hence horses 1..12; the 64-bit
        // product keeps the high bits. A seed of 2^31 gives 6, so horse 7.
        const int f = 1 + int((uint64_t(seed) * 12) >> 32);
        seed = seed * 134775813u + 1;
        const int s = 1 + int((uint64_t(seed) * 12) >> 32);
        seed = seed * 134775813u + 1;
        const int th = 1 + int((uint64_t(seed) * 12) >> 32);
        // Draws that repeat a horse are dropped and not replaced, so the list is shorter than n.
        // The same tris may occur more than once.
        if (f == s || f == th || s == th)
            continue;
        t.push_back(SingleTrisTicket(f, s, th));
    }
    return t;
}

uint64_t TicketsHash(const std::vector<TTrisTicketRecord>& t)
{
    // The tickets are hashed in their 16-byte file form and in list order, so a merge must yield
    // the same tickets in the same sequence to match.
    std::vector<uint8_t> bytes(t.size() * 16);
    for (size_t i = 0; i < t.size(); ++i)
        WriteTrisTicketRecord(t[i], std::span<uint8_t, 16>(bytes.data() + i * 16, 16));
    return Hash(bytes.data(), bytes.size());
}

uint64_t PlainMergeHash()
{
    static const uint64_t h = [] {
        std::vector<TTrisTicketRecord> t = Singles();
        PlainMergeTris(t);
        return TicketsHash(t);
    }();
    return h;
}

void BM_PlainMerge(benchmark::State& st)
{
    const std::vector<TTrisTicketRecord> singles = Singles();
    for (auto _ : st) {
        // The merge works in place, so every iteration needs a fresh copy; the copying and the
        // hash are timed too.
        std::vector<TTrisTicketRecord> t = singles;
        PlainMergeTris(t);
        if (TicketsHash(t) != PlainMergeHash())
            st.SkipWithError("the plain merge changed its mind");
    }
    st.counters["tickets"] = double(singles.size());
}

void BM_Merge(benchmark::State& st)
{
    const std::vector<TTrisTicketRecord> singles = Singles();
    for (auto _ : st) {
        std::vector<TTrisTicketRecord> t = singles;
        MergeSingleTicketsTris(t);
        if (TicketsHash(t) != PlainMergeHash())
            st.SkipWithError("the merge differs from the plain scan");
    }
    // The count before merging, the size of the input.
    st.counters["tickets"] = double(singles.size());
}

}  // namespace

BENCHMARK(BM_PlainLoop)->ArgNames({"conditions"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine)->ArgNames({"conditions"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The macros above have already registered the benchmarks, so no registering function is
    // passed.
    return RunBenchmarks(argc, argv, nullptr, PrintRatios);
}
