// The condition analysis: the forecast developed in chunks that the engine's worker threads test,
// each chunk counted on its own and the counts added in order, so that the result is that of one
// thread; the window with the totals and a line per condition.
#include "check/condition_analysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "check/distribution_windows.h"
#include "conditions/condition_names.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_totogol.h"
#include "core/run_records.h"
#include "expand/expansion_family.h"
#include "expand/expansion_run.h"
#include "expand/expansion_workers.h"
#include "expand/number_games_expansion.h"
#include "expand/number_games_preparation.h"
#include "expand/ordered_chunks.h"
#include "expand/sign_games_expansion.h"
#include "expand/sign_games_preparation.h"
#include "expand/totogol_conditions.h"
#include "expand/totogol_preparation.h"
#include "expand/tris_expansion.h"
#include "expand/tris_family.h"
#include "tv/driver.h"
#include "tv/key_watch.h"
#include "ui/hook.h"
#include "ui/message_line.h"
#include "ui/shell_state.h"

namespace {

// Enumerates a forecast's columns, tests each against the conditions and reports how many columns
// each condition rejects. RunConditionAnalysis prepares the family's tables, then starts a thread
// on AnalyseConditions, which picks one Analyse function by game family. Each of these splits its
// columns into independent chunks and hands RunChunks a tester that fills a private count through
// CountConditionOutcome. The preparation must come first, because the Analyse functions read the
// shared forecast tables and run records instead of taking them as arguments. A single atomic stop
// flag links the key handling to the testers, and a stopped run shows no window.
constexpr uint16_t hcConditionAnalysisList = 2823;
constexpr uint16_t hcConditionAnalysisHelp = 2824;
// How often a chunk's tester looks whether the run was stopped.
constexpr uint32_t StopLookInterval = 1024;

const char* const WaitMessage = " Attendi, analisi sviluppo in corso (Esc per uscire) ...";

// The combinations of k indexes out of n in lexicographic order, cut into chunks by their first
// `depth` indexes: the prefixes of the chunks, and the walk of one chunk.
std::vector<std::array<uint8_t, 10>> Prefixes(int n, int k, int depth)
{
    std::vector<std::array<uint8_t, 10>> prefixes;
    // No prefix means no chunk, so a forecast too short for one column ends with zero counts
    // rather than an error. The limit of 10 is the size of the index arrays.
    if (k < 1 || k > 10 || n < k)
        return prefixes;
    std::array<uint8_t, 10> idx{};
    // Callers keep depth between 1 and k, which the filling here and the walk of the chunk both
    // rely on.
    for (int i = 0; i < depth; ++i)
        idx[size_t(i)] = uint8_t(i);
    for (;;) {
        prefixes.push_back(idx);
        // The next prefix whose indexes still leave room for the other k - depth.
        int i = depth - 1;
        // Index i can go no higher than n - k + i, or the indexes after it would run out of
        // values. With n = 5, k = 3, depth = 2 the limits are 2 and 3, so the prefixes are 01, 02,
        // 03, 12, 13, 23; from 03 the second index is at its limit, so the first moves to 1 and
        // the second restarts at 2.
        while (i >= 0 && idx[size_t(i)] == n - k + i)
            --i;
        if (i < 0)
            return prefixes;
        ++idx[size_t(i)];
        for (int j = i + 1; j < depth; ++j)
            idx[size_t(j)] = uint8_t(idx[size_t(j - 1)] + 1);
    }
}

// Calls visit(idx) for every combination that starts with the prefix; false when visit stopped.
template <class Visit>
bool ForEachInChunk(std::array<uint8_t, 10> idx, int n, int k, int depth, Visit visit)
{
    // The free indexes start at their lowest values, right after the prefix. With n = 5, k = 3 the
    // prefix 01 gives 012, 013 and 014. The prefix must leave room for them, as those from
    // Prefixes do.
    for (int j = depth; j < k; ++j)
        idx[size_t(j)] = uint8_t(j == 0 ? 0 : idx[size_t(j - 1)] + 1);
    for (;;) {
        if (!visit(idx))
            return false;
        int i = k - 1;
        while (i >= depth && idx[size_t(i)] == n - k + i)
            --i;
        // Moving an index below depth would enter the next chunk and count its columns twice. When
        // depth equals k there is no free index, so the chunk holds the one combination already
        // visited.
        if (i < depth)
            return true;
        ++idx[size_t(i)];
        for (int j = i + 1; j < k; ++j)
            idx[size_t(j)] = uint8_t(idx[size_t(j - 1)] + 1);
    }
}

// The chunks tested on the workers and added in order. test(chunk, counts, keepGoing) counts one chunk;
// keepGoing() is false once the run was stopped.
template <class TestChunk>
bool RunChunks(size_t chunks, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& total,
               TestChunk test)
{
    bool stopped = false;
    RunOrderedChunks<TConditionAnalysisCounts>(
        chunks, threads,
        [&](uint64_t c, TConditionAnalysisCounts& slot, auto stopSeen) {
            // Testers only add to the slot, so it has to start from zero whatever it held before.
            slot = TConditionAnalysisCounts{};
            test(size_t(c), slot, [&] { return !stopSeen(); });
        },
        [&](uint64_t, TConditionAnalysisCounts& slot) {
            // Once the stop is set a chunk may have been left half counted, so it is not added and
            // the merging ends here.
            if (stop.load()) {
                stopped = true;
                return false;
            }
            total.Add(slot);
            return true;
        },
        [&] { return stop.load(std::memory_order_relaxed); });
    // The flag is read once more, so a stop that arrives after the last chunk was added still
    // makes the run incomplete.
    return !stopped && !stop.load();
}

// Looks at the stop every so many columns.
class StopLook {
public:
    template <class KeepGoing>
    bool Go(const KeepGoing& keepGoing)
    {
        // Calls 1 to 1023 answer true without asking; call 1024 asks keepGoing, then 2048, and so
        // on. The wrap of the 32-bit counter keeps this rhythm, since 2^32 is a multiple of 1024.
        return ++n_ % StopLookInterval != 0 || keepGoing();
    }

private:
    uint32_t n_ = 0;
};

// One chunk is one first-part column paired with every second-part column, so 50 first parts and
// 20 second parts give 50 chunks of 20 columns.
bool AnalyseSignGames(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& total)
{
    const ForecastTables1X2& forecast = SignForecastTables();
    const RunRecordSet& records = RunRecords();
    // The smaller of the declared count and the stored records is taken, so that neither part is
    // indexed past its end.
    const size_t firstCount = std::min<size_t>(forecast.FirstPartColumnCount, records.FirstPartColumns.size());
    const size_t secondCount = std::min<size_t>(forecast.SecondPartColumnCount, records.SecondPartColumns.size());
    const SignConditionSetup setup = WorkingSetup1X2(game, 0);
    const int last = LastCountedKind(game);
    return RunChunks(firstCount, threads, stop, total, [&](size_t c, TConditionAnalysisCounts& counts, const auto& keepGoing) {
        // The results and the stop counter belong to the chunk, since several chunks may be tested
        // at the same time; the setup is shared and only handed to the test.
        ConditionResults1X2 results;
        StopLook look;
        for (size_t s = 0; s < secondCount; ++s) {
            if (!look.Go(keepGoing))
                return;
            // 2 stands for "not tested". Without the refill, a kind the test does not write would
            // keep the outcome of the previous column.
            results.fill(2);
            TestColumn1X2(setup, records.FirstPartColumns[c], records.SecondPartColumns[s], results);
            CountConditionOutcome(counts, results.data(), last);
        }
    });
}

// Walks the choices of 8 matches among the n forecast ones, cut by their first 3 indexes. With n =
// 10 the third index stops at 4, which gives 10 chunks for the 45 columns; below 8 matches there
// are none.
bool AnalyseTotogol(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& total)
{
    const ForecastTablesTotogol& forecast = TotogolForecastTables();
    const int n = std::clamp(forecast.TotogolMatchCount, 0, 32);
    const TotogolConditionSetup setup = WorkingSetupTotogol(game);
    const int last = LastCountedKind(game);
    const std::vector<std::array<uint8_t, 10>> prefixes = Prefixes(n, 8, 3);
    return RunChunks(prefixes.size(), threads, stop, total, [&](size_t c, TConditionAnalysisCounts& counts, const auto& keepGoing) {
        ConditionResultsTotogol results;
        StopLook look;
        ForEachInChunk(prefixes[c], n, 8, 3, [&](const std::array<uint8_t, 10>& idx) {
            if (!look.Go(keepGoing))
                return false;
            std::array<uint8_t, 8> boxes{};
            // The indexes are positions in the forecast's list and not match numbers, so they are
            // translated before the column is made.
            for (size_t i = 0; i < 8; ++i)
                boxes[i] = forecast.TotogolMatches[idx[i]];
            results.fill(2);
            TestColumnTotogol(setup, MakeTotogolColumn(boxes), results);
            CountConditionOutcome(counts, results.data(), last);
            return true;
        });
    });
}

// Order counts here, so the three places are walked as nested lists and not as combinations. One
// chunk is one value of the first place. Lists {1,2}, {1,2} and {3} give the columns 1-2-3 and
// 2-1-3, since a value cannot fill two places.
bool AnalyseTris(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& total)
{
    const TrisExpansionJob job = TrisJobFromPrepared(game);
    const std::vector<uint8_t> first = job.Forecast.Ascending(0), second = job.Forecast.Ascending(1),
                               third = job.Forecast.Ascending(2);
    const int last = LastCountedKind(game);
    return RunChunks(first.size(), threads, stop, total, [&](size_t c, TConditionAnalysisCounts& counts, const auto& keepGoing) {
        ConditionResultsTris results;
        const int h1 = first[c];
        for (int h2 : second) {
            if (h2 == h1)
                continue;
            // The stop is looked at once per second value, so after a stop at most one pass over
            // the third list is still completed.
            if (!keepGoing())
                return;
            for (int h3 : third) {
                if (h3 == h1 || h3 == h2)
                    continue;
                results.fill(2);
                TestColumnTris(job, h1, h2, h3, results);
                CountConditionOutcome(counts, results.data(), last);
            }
        }
    });
}

// Walks the combinations of k numbers out of the forecast's n, as the Totogol analysis does, but
// with a column size that depends on the forecast.
bool AnalyseNumberGames(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& total)
{
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    // A copy is sorted, which leaves the shared forecast as it is. Rising indexes then give
    // columns with their numbers in rising order.
    std::vector<uint8_t> numbers = forecast.ForecastNumbers;
    std::sort(numbers.begin(), numbers.end());
    const int n = int(numbers.size());
    const int k = forecast.ColumnSize;
    // Indexes are held in bytes and a column must fit in NumberListBytes. A forecast outside these
    // limits counts as a finished run with nothing developed.
    if (k < 1 || k > NumberListSize || n > 255)
        return true;
    // Up to three indexes form the prefix, while at least one stays free when k is 2 or more: k =
    // 2 gives 1, k = 3 gives 2, k = 6 gives 3. For k = 1 the clamp raises 0 to 1, and each number
    // is a chunk of its own.
    const int depth = std::clamp(k - 1, 1, 3);
    const NumberConditionSetup setup = WorkingSetupLottoEnalotto(game);
    const int last = LastCountedKind(game);
    const std::vector<std::array<uint8_t, 10>> prefixes = Prefixes(n, k, depth);
    return RunChunks(prefixes.size(), threads, stop, total, [&](size_t c, TConditionAnalysisCounts& counts, const auto& keepGoing) {
        ConditionResultsLottoEnalotto results;
        // The tests number the conditions from the first after the forecast: kind = number + 1.
        std::array<uint8_t, TConditionAnalysisCounts::Kinds> byKind{};
        StopLook look;
        ForEachInChunk(prefixes[c], n, k, depth, [&](const std::array<uint8_t, 10>& idx) {
            if (!look.Go(keepGoing))
                return false;
            NumberListBytes list{};
            for (int i = 0; i < k; ++i)
                list[size_t(i)] = numbers[idx[size_t(i)]];
            results.fill(2);
            TestColumnLottoEnalotto(setup, list, k, results);
            // The outcomes move up one place, so results[1] becomes kind 2. Every kind that is
            // counted is rewritten for each column, so the initial zeros, which would read as
            // rejections, are never seen.
            for (int kind = 2; kind <= last; ++kind)
                byKind[size_t(kind)] = results[size_t(kind - 1)];
            CountConditionOutcome(counts, byKind.data(), last);
            return true;
        });
    });
}

std::string W(uint64_t v, int width)
{
    return RightAligned(v, width);
}

// Rounds to the nearest whole number with halves going up: 1 of 200 is 0.5 and shows as 1. With no
// column developed it gives 0 instead of dividing by zero.
std::string PercentOf(uint64_t count, uint64_t developed)
{
    const uint64_t p = developed == 0 ? 0 : uint64_t(std::llround(double(count) * 100.0 / double(developed)));
    return W(p, 3);
}

std::string ConditionName(TGame game, int kind)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return GetConditionName1X2(uint8_t(kind), 2);
    case TGameFamily::Totogol: return GetConditionNameTotogol(uint8_t(kind), 2);
    case TGameFamily::Tris: return GetConditionNameTris(uint8_t(kind), 2);
    case TGameFamily::NumberGames: return GetConditionNameLottoEnalotto(uint8_t(kind), 2);
    default: return {};
    }
}

}  // namespace

// Counts are summed, while a kind is tested as soon as one chunk tested it. The result is the same
// in whatever order chunks are added.
void TConditionAnalysisCounts::Add(const TConditionAnalysisCounts& other)
{
    for (int k = 0; k < Kinds; ++k) {
        DiscardedWithOthers[size_t(k)] += other.DiscardedWithOthers[size_t(k)];
        DiscardedAlone[size_t(k)] += other.DiscardedAlone[size_t(k)];
        Tested[size_t(k)] = Tested[size_t(k)] || other.Tested[size_t(k)];
    }
    Developed += other.Developed;
    Accepted += other.Accepted;
}

// The value returned is also an index into the count arrays, so it must stay below
// TConditionAnalysisCounts::Kinds; 34 is the last that fits in 35. The default 1 makes the loops
// from 2 to last run zero times.
int LastCountedKind(TGame game)
{
    // Lotto counts up to the kinds of Enalotto: its crossed Links and recovery levels are conditions
    // it can set, so they take part when they are tested.
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return 34;
    case TGameFamily::Totogol: return 27;
    case TGameFamily::Tris: return 18;
    case TGameFamily::NumberGames: return 22;
    default: return 1;
    }
}

// A rejected column counts under every condition that rejected it, and also under "alone" if there
// was just one. If kinds 3 and 5 reject, both gain one in DiscardedWithOthers and nothing else
// moves; if only 3 rejects, it gains one in both arrays. The per-condition figures can therefore
// add up to more than the discarded columns.
void CountConditionOutcome(TConditionAnalysisCounts& counts, const uint8_t* outcomes, int last)
{
    ++counts.Developed;
    int failures = 0, failed = 0;
    for (int k = 2; k <= last; ++k) {
        const uint8_t o = outcomes[k];
        if (o == 0) {
            ++counts.DiscardedWithOthers[size_t(k)];
            ++failures;
            failed = k;
        }
        if (o < 2)
            counts.Tested[size_t(k)] = true;
    }
    // failed holds the last rejecting kind, which is the only one when failures is 1. A column
    // with no condition tested has no failures and is accepted.
    if (failures == 1)
        ++counts.DiscardedAlone[size_t(failed)];
    else if (failures == 0)
        ++counts.Accepted;
}

// The family's Prepare must have run for this game. Counts are added to what the caller passes, so
// a fresh report needs them at zero. A game of no listed family returns true and leaves them
// unchanged.
bool AnalyseConditions(TGame game, int threads, const std::atomic<bool>& stop, TConditionAnalysisCounts& counts)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return AnalyseSignGames(game, threads, stop, counts);
    case TGameFamily::Totogol: return AnalyseTotogol(game, threads, stop, counts);
    case TGameFamily::Tris: return AnalyseTris(game, threads, stop, counts);
    case TGameFamily::NumberGames: return AnalyseNumberGames(game, threads, stop, counts);
    default: return true;
    }
}

// The discarded total is derived, since each developed column is either accepted or rejected by at
// least one condition.
void AddConditionAnalysisTotals(std::vector<std::string>& lines, const TConditionAnalysisCounts& c)
{
    const std::string hyphens(67, '-');
    lines.push_back(" COLONNE COMPLESSIVAMENTE SVILUPPATE :  " + W(c.Developed, 7) + std::string(8, ' '));
    lines.push_back(" COLONNE COMPLESSIVAMENTE ACCETTATE :   " + W(c.Accepted, 7) + std::string(8, ' '));
    lines.push_back(" COLONNE COMPLESSIVAMENTE SCARTATE :    " + W(c.Developed - c.Accepted, 7) + std::string(8, ' '));
    lines.push_back(hyphens);
    lines.push_back("                                              Colonne Scartate     ");
    lines.push_back("                                         Con le altre       Da sola");
    lines.push_back(hyphens);
}

void AddConditionAnalysisLines(std::vector<std::string>& lines, TGame game, const TConditionAnalysisCounts& c)
{
    for (int k = 2; k <= LastCountedKind(game); ++k) {
        // A condition that was tested and rejected nothing still gets its line, with zeros; one
        // that never ran gets none.
        if (!c.Tested[size_t(k)])
            continue;
        const uint64_t with = c.DiscardedWithOthers[size_t(k)], alone = c.DiscardedAlone[size_t(k)];
        lines.push_back(PaddedTo(ConditionName(game, k), 40) + W(with, 7) + "(" + PercentOf(with, c.Developed) + "%) " +
                        W(alone, 7) + "(" + PercentOf(alone, c.Developed) + "%)     ");
    }
}

void ShowConditionAnalysisWindow(const std::vector<std::string>& lines)
{
    TDistributionListWindow w;
    w.Width = 75;
    w.Height = 20;
    w.Title = "Analisi Condizioni";
    w.Lists.push_back({lines, TRect(2, 3, 72, 15), TRect(72, 3, 73, 15), TRect(2, 2, 72, 3),
                       "  Analisi Condizioni Sistema                                ", hcConditionAnalysisList});
    w.SeparatorBounds = TRect(3, 16, 72, 17);
    w.Separator = std::string(69, '\xC4');
    w.Ok = TRect(20, 17, 34, 19);
    w.Help = TRect(37, 17, 51, 19);
    w.HelpCtx = hcConditionAnalysisHelp;
    RunDistributionListWindow(w);
}

void RunConditionAnalysis()
{
    const TGame game = Shell().CurrentGame;
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (!family || !family->Prepare) {
        ShowFunctionNotActive();
        return;
    }
    // The preparation says itself what it refuses; the message line comes after it, so that its
    // message box never stands over the swapped line.
    if (!family->Prepare(game))
        return;
    SetBottomMessage(PaddedTo(WaitMessage, 80));
    SwapBottomLine(MessageLineBuffer);
    // The swap exchanges the line with the buffer, so a second swap puts the old one back. The
    // destructor does it on every way out, the stopped run included.
    struct RestoreLine {
        ~RestoreLine() { SwapBottomLine(MessageLineBuffer); }
    } restore;

    std::atomic<bool> stop{false}, finished{false};
    TConditionAnalysisCounts counts;
    bool complete = false;
    const int threads = ExpansionThreadCount(ExpansionResults().Threads);
    {
        // The tests run beside this thread, which reads the keys meanwhile: Esc stops them, any other
        // key is dropped.
        TStopKeys stopKeys([&stop] { stop = true; });
        std::thread worker([&] {
            // The result is stored before finished is set, and is read only after the join, so
            // complete needs no atomic of its own.
            complete = AnalyseConditions(game, threads, stop, counts);
            finished = true;
        });
        TDriver* driver = CurrentDriver();
        while (!finished.load()) {
            TEvent e;
            if (driver) {
                // Events go only to the key watchers here, not to the windows below, so no other
                // command can start during the analysis.
                if (driver->PollEvent(e, 10))
                    NotifyKeyWatchers(e);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Needed even though finished is already true: destroying a std::thread that is still
        // joinable ends the program.
        worker.join();
    }
    // Partial counts would look like a full report, so a stopped run shows nothing.
    if (!complete)
        return;
    std::vector<std::string> lines;
    AddConditionAnalysisTotals(lines, counts);
    AddConditionAnalysisLines(lines, game, counts);
    ShowConditionAnalysisWindow(lines);
}
