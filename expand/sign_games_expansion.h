// The expansion of Totocalcio and Totip: the driver that pre-filters the two part lists, the test
// loop over every pair of surviving parts with its accept path (count, buffer, write, analysis,
// view), and the test of one column against every condition.
//
// The pair loop is split into chunks of first-part entries that worker threads test at once; one
// consumer replays the chunks' accepted columns in order, so the file, the buffers and the
// counters come out exactly as from a single loop.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/run_records.h"
#include "expand/accepted_column_collector.h"
#include "expand/column_buffers.h"
#include "expand/expansion_state.h"
#include "expand/expansion_workers.h"
#include "expand/sign_conditions.h"

// What the accept path hands on besides the buffers and the file. The analysis and the on-screen
// view plug in here; both run on the engine thread, in column order. Doing nothing is the default.
class AcceptedColumnHooks1X2 {
public:
    virtual ~AcceptedColumnHooks1X2() = default;
    virtual void CollectAnalysis1X2(const SignMasks&) {}
    // The analysis counted in parts on the testing threads (expand/accepted_column_collector.h):
    // a part for one thread's chunks, null when the analysis is handed its columns one by one; a
    // part whose chunk was accepted whole, added on the engine thread in column order.
    virtual std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() { return nullptr; }
    virtual void AddAnalysisPart(const TAcceptedColumnCollector&) {}
    virtual void AddColumnToView(const SignMasks&) {}
    // A page of the view is full; may ask for a stop through the state.
    virtual void ShowViewPage(ExpansionRunState&) {}
};

struct SignGamesExpansionJob {
    SignConditionSetup Conditions;
    // The forecast's part lists (its compile fills them); the pre-filter compacts them in place.
    std::vector<PartColumnEntry> FirstPartColumns;
    std::vector<PartColumnEntry> SecondPartColumns;
    int32_t ForecastColumnCount = 0;
    uint16_t CostPerColumn = 0;  // the game's price of one column, lire
    uint16_t ViewPageSize = 4;
    // Testing threads: 0 takes ExpansionThreadCount's, 1 tests on the engine thread itself.
    int Threads = 0;
    // First-part entries per chunk; 0 chooses from the second part's size.
    int ChunkEntries = 0;
};

struct SignGamesOutputs {
    ColumnFileWriter* File = nullptr;      // written while WriteEachAcceptedColumn
    ColumnBuffers* Buffers = nullptr;      // stored into while ColumnBufferingOn
    AcceptedColumnHooks1X2* Hooks = nullptr;
};

// The driver: progress step, pre-filter, the loop when both lists have entries, and at the end
// ColumnsTried := every column of the forecast.
void ExpandSignGames(SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs);

// Runs the part tests of the active conditions over each list, compacts what survives (keeping
// the order), and counts the removed combinations as tried.
void PrefilterPartColumns1X2(SignGamesExpansionJob& job, ExpansionRunState& state);

// Every pair of the two lists, first-part entries outermost.
void TestForecastColumns1X2(const SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs);

// The pair loop over the columns of a block of records rather than over every pair: candidate k of
// a call is first-part entry firsts[k] with second-part entry seconds[k] of the job's lists, record
// places[k] (ascending) of a block of blockRecords records, whose other records are no column of
// the forecast and are only counted as tried. Each column is tested with the run's plan (made once,
// for lists that stay as they are) and handed to the accept path in the block's order. Runs on the
// engine thread.
// A run whose tests read nothing of a column but its counts of 1s, Xs and 2s: the verdict of each
// count triple (Verdict[First[i] + Second[j]] for the column of part entries i and j, its Links and
// levels included). Empty for any other run.
struct CountTableVerdicts {
    std::span<const uint8_t> Verdict;
    std::span<const uint16_t> First;
    std::span<const uint16_t> Second;
};

class SignColumnListLoop {
public:
    SignColumnListLoop(const SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs);
    ~SignColumnListLoop();
    SignColumnListLoop(const SignColumnListLoop&) = delete;
    SignColumnListLoop& operator=(const SignColumnListLoop&) = delete;
    // False once the run stopped (the accept path failed, the view or the user asked for it).
    bool Test(const uint32_t* firsts, const uint32_t* seconds, const uint32_t* places, size_t count,
              size_t blockRecords, ExpansionRunState& state, const SignGamesOutputs& outputs);
    // The count verdicts of the run's plan, when that is all it tests: the caller may then judge its
    // columns itself, put the accepted ones, whole records, into the room AcceptRoom gives and hand
    // them to Accept with their places in the block.
    CountTableVerdicts Counts() const;
    // Room for count records; null when memory ran out (said, and the run stopped).
    uint8_t* AcceptRoom(size_t count, ExpansionRunState& state);
    bool Accept(const uint32_t* places, size_t count, size_t blockRecords, ExpansionRunState& state,
                const SignGamesOutputs& outputs);

private:
    struct Plan;
    const SignGamesExpansionJob& job_;
    std::unique_ptr<Plan> plan_;
};

// One column against every active condition, without stopping at a failure: entry k of results
// becomes 1 or 0 for each condition tested; the others keep what they held.
using ConditionResults1X2 = std::array<uint8_t, ConditionNumberLimit1X2>;
void TestColumn1X2(const SignConditionSetup& setup, const PartColumnEntry& first, const PartColumnEntry& second,
                   ConditionResults1X2& results);

// The same test for many columns one after the other, on one context kept between them (the
// historical check tests thousands of columns a contest): one tester a thread.
class SignColumnTester {
public:
    explicit SignColumnTester(const SignConditionSetup& setup);
    ~SignColumnTester();
    SignColumnTester(const SignColumnTester&) = delete;
    SignColumnTester& operator=(const SignColumnTester&) = delete;
    void Test(const PartColumnEntry& first, const PartColumnEntry& second, ConditionResults1X2& results);

private:
    const SignConditionSetup& setup_;
    std::unique_ptr<ColumnTestContext> ctx_;
};

// The column of a first-part and a second-part entry.
inline SignMasks CombineParts(const PartColumnEntry& first, const PartColumnEntry& second)
{
    return {uint16_t(first.Masks[0] | (second.Masks[0] << 8)), uint16_t(first.Masks[1] | (second.Masks[1] << 8)),
            uint16_t(first.Masks[2] | (second.Masks[2] << 8))};
}

// The expansion job of the compiled forecast: its part lists (copied, so the pre-filter may
// compact them), its column count, the run's condition setup and the game's price of a column.
SignGamesExpansionJob SignGamesJobFromForecast(const ForecastTables1X2& tables,
                                               std::span<const PartColumnEntry> firstPartColumns,
                                               std::span<const PartColumnEntry> secondPartColumns,
                                               SignConditionSetup conditions, uint16_t costPerColumn);
