// The expansion of Enalotto and Lotto: the driver that chooses the enumeration and its limits, the
// walk over the combinations of the forecast's numbers in the order of their indexes (the last
// fastest), the test chain, the accept path with the first-fit reduction inside the loop, and the
// test of one combination against every condition.
//
// The walk carries the sum and the even, white and interval counts from level to level and cuts a
// subtree only where a compiled table refuses every combination in it outright. The combinations
// are split by their first two indexes into chunks that worker threads test at once; one consumer
// replays the chunks' accepted combinations in order, so the file, the kept set and the counters
// come out exactly as from a single loop.
#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/column_file.h"
#include "core/number_sets.h"
#include "expand/accepted_column_collector.h"
#include "expand/column_buffers.h"
#include "expand/expansion_state.h"
#include "expand/number_games_conditions.h"

// What the accept path hands on besides the buffers and the file, on the engine thread in order.
class AcceptedCombinationHooks {
public:
    virtual ~AcceptedCombinationHooks() = default;
    virtual void CollectAnalysisLottoEnalotto(const NumberListBytes&, int) {}
    // The analysis counted in parts on the testing threads (expand/accepted_column_collector.h):
    // a part for one thread's chunks, null when the analysis is handed its combinations one by one;
    // a part whose chunk was accepted whole, added on the engine thread in order.
    virtual std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() { return nullptr; }
    virtual void AddAnalysisPart(const TAcceptedColumnCollector&) {}
    virtual void AddColumnToView(const NumberSetWords&) {}
};

// The first-fit reduction inside the loop (Lotto, Enalotto with method 2).
struct FirstFitParameters {
    uint8_t StartNeed = 1;        // kept combinations that must cover a new one
    uint8_t CoverMissLimit = 1;   // whole combinations: covered when fewer numbers than this are missing
    uint8_t SubsetMissLimit = 1;  // the 5- (Lotto) or 6-number (Enalotto) sub-combinations
};

// The most kept combinations: 410 blocks of 2100 ten-byte records.
constexpr size_t KeptCombinationsMax = 410 * 2100;

struct NumberGamesExpansionJob {
    NumberConditionSetup Conditions;
    std::vector<uint8_t> ForecastNumbers;  // in the order of the forecast's fields
    bool ForecastAscending = true;
    uint32_t CombinationCost = 0;  // lire
    uint32_t FullColumnCount = 0;
    FirstFitParameters FirstFit;
    // The accepted combinations of the run are also sent through the first fit (ReductionMethod 2 for
    // Enalotto, any method for Lotto) or buffered for the coverage passes (Enalotto method 1).
    // Testing threads: 0 takes the machine's, 1 tests on the engine thread itself.
    int Threads = 0;
    // Combinations per chunk, about; 0 chooses.
    uint32_t ChunkCombinations = 0;
    // The loops cut only where the compiled tables prove a refusal; off, every combination is tested
    // (for the tests that compare the two).
    bool Pruning = true;
};

struct NumberGamesOutputs {
    ColumnFileWriter* File = nullptr;  // written while WriteEachAcceptedColumn
    ColumnBuffers* Buffers = nullptr;  // the 6-number records of the coverage passes
    AcceptedCombinationHooks* Hooks = nullptr;
};

// The limits of the six-level loops of Enalotto: per position the lowest and highest number (or,
// with FilterIndexPruning, the highest index of the forecast), and the forecast as the loops walk
// it (a Link-free first filter column moved to its front).
struct EnalottoLoopBounds {
    std::array<uint8_t, 6> Low{}, High{};
    bool FilterIndexPruning = false;
    bool Ascending = true;
    std::vector<uint8_t> Numbers;
};
EnalottoLoopBounds ComputeEnalottoLoopBounds(const NumberGamesExpansionJob& job);

// The driver: progress step, the enumeration, and at the end ColumnsTried := the full count.
void ExpandLottoEnalotto(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs);

// One combination (ascending, K numbers) against every active condition without stopping: entry k
// of results becomes 1 or 0 for each condition tested (19..21 the Link checks); the others keep what
// they held. The numbers may be up to TestedNumbersLimit (a multiple column tested whole).
using ConditionResultsLottoEnalotto = std::array<uint8_t, ConditionNumberLimitLE>;
void TestColumnLottoEnalotto(const NumberConditionSetup& setup, std::span<const uint8_t> numbers,
                             ConditionResultsLottoEnalotto& results);
void TestColumnLottoEnalotto(const NumberConditionSetup& setup, const NumberListBytes& numbers, int k,
                             ConditionResultsLottoEnalotto& results);

// The same test for many combinations one after the other, on one context kept between them (the
// historical check tests thousands of combinations a draw): one tester a thread.
class NumberColumnTester {
public:
    explicit NumberColumnTester(const NumberConditionSetup& setup);
    ~NumberColumnTester();
    NumberColumnTester(const NumberColumnTester&) = delete;
    NumberColumnTester& operator=(const NumberColumnTester&) = delete;
    void Test(std::span<const uint8_t> numbers, ConditionResultsLottoEnalotto& results);

private:
    const NumberConditionSetup& setup_;
    std::unique_ptr<NumberTestContext> ctx_;
    std::vector<uint8_t> active_;  // the condition numbers tested, in their order
};

// The first-fit cover tests on a kept set (ten-byte records, first K bytes the numbers): whole
// combinations, or every sub-combination of `subset` numbers.
class KeptCombinations {
public:
    bool IsCombinationCovered(const NumberListBytes& list, int k, const FirstFitParameters& p) const;
    bool IsCoveredBySubsets(const NumberListBytes& list, int k, int subset, const FirstFitParameters& p) const;
    // False when the kept set is full.
    bool Store(const NumberListBytes& list);
    size_t Size() const { return masks_.size(); }
    bool Empty() const { return masks_.empty(); }

private:
    bool SubsetCovered(const std::array<uint64_t, 2>& mask, int size, int missLimit, int need) const;
    std::vector<std::array<uint64_t, 2>> masks_;
};

// The loop's accept path for combinations tested one at a time (the filter of a column file): each
// accepted one goes through the first fit, the buffers, the file, the analysis and the view as the
// loop hands on its own, the first fit's kept set lasting as long as the path; each combination is
// counted as tried with the progress display on.
class CombinationAcceptPath {
public:
    CombinationAcceptPath(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs);
    ~CombinationAcceptPath();
    CombinationAcceptPath(const CombinationAcceptPath&) = delete;
    CombinationAcceptPath& operator=(const CombinationAcceptPath&) = delete;

    // A tested combination (k numbers ascending) and its verdict; false once the run stops.
    bool Take(const NumberListBytes& numbers, int k, bool accepted);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
