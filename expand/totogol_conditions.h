// The Totogol conditions as the column tests read them: the column under test (its eight boxes and
// their two 16-bit masks), the compiled tables that the prepare routines fill, the working copies of
// one run, the 23 column tests in the loop's order and the test of one column against every
// condition.
//
// A test reads only the run's copies and the context it is given, so that the loop may run it on
// several threads at once, each with a context of its own.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/link_bookkeeping.h"

// The result numbers of the Totogol conditions (ConditionResults); 1 is the forecast, 25..27 the
// Link checks.
enum ConditionNumberTotogol : int {
    ConditionPositionsTotogol = 2,
    ConditionEvenOddTotogol = 3,
    ConditionEvenOddPositionsTotogol = 4,
    ConditionEvenOddInterruptionsTotogol = 5,
    ConditionConsecutiveEvenOddTotogol = 6,
    ConditionCircularConvergenceTotogol = 7,
    ConditionIntervalsTotogol = 8,
    ConditionAllowedSumsTotogol = 9,
    ConditionExcludedSumsTotogol = 10,
    ConditionRemaindersTotogol = 11,
    ConditionMinDistanceTotogol = 12,
    ConditionMaxDistanceTotogol = 13,
    ConditionGlobalDistanceTotogol = 14,
    ConditionExactDistancesTotogol = 15,
    ConditionConsecutiveNumbersTotogol = 16,
    ConditionExactConsecutiveNumbersTotogol = 17,
    ConditionInterruptionsTotogol = 18,
    ConditionSymmetriesTotogol = 19,
    ConditionParallelsTotogol = 20,
    ConditionSymmetriesPlusParallelsTotogol = 21,
    ConditionExcludedCombinationsTotogol = 22,
    ConditionPercentageSumTotogol = 23,
    ConditionFilterColumnsTotogol = 24,
    ConditionLinksTotogol = 25,
    ConditionCrossLinksTotogol = 26,
    ConditionRecoveryLevelsTotogol = 27,
};
constexpr int ConditionNumberLimitTotogol = 28;

// Eight boxes sum to 36 (1..8) up to 228 (25..32).
constexpr int TotogolSumMin = 36;
constexpr int TotogolSumMax = 228;

// The column under test: the eight box numbers ascending, boxes 1..16 in Low (box b at bit b-1)
// and 17..32 in High (box b at bit b-17).
struct TotogolColumn {
    std::array<uint8_t, 8> Numbers{};
    uint16_t Low = 0;
    uint16_t High = 0;
};

// The column of eight ascending numbers, with its masks.
TotogolColumn MakeTotogolColumn(const std::array<uint8_t, 8>& numbers);

// A list of up to five ranges, each with its recovery level (0 a plain range): the first range that
// holds the value decides.
template <class T>
struct TotogolRangeList {
    uint16_t Count = 0;
    std::array<T, 5> Min{};
    std::array<T, 5> Max{};
    std::array<uint8_t, 5> Levels{};
};

// The compiled tables of every Totogol condition kind; rows and positions counted from 1 keep their
// numbers as indexes (entry 0 unused). Verdict bytes: 0 refused, 1 allowed, 2..127 a miss of level
// v-1, bit 7 the row's Link (then v-128: 0 missed, 1 held, 2.. held and a miss of level v-129).
struct TotogolCompiledConditions {
    std::array<uint8_t, 9> EvenCountVerdicts{};
    std::array<uint8_t, 9> EvenPositionVerdicts{};
    std::array<uint8_t, 9> OddPositionVerdicts{};
    std::array<std::array<uint8_t, 10>, 2> ParityChangeVerdicts{};
    std::array<uint8_t, 2> ParityChangeLink{};
    std::array<uint8_t, 2> ParityChangeRowInUse{};
    std::array<std::array<uint8_t, 11>, 2> SameParityRunVerdicts{};
    std::array<uint8_t, 2> SameParityRunLink{};
    std::array<uint8_t, 2> SameParityRunRowInUse{};
    uint16_t IntervalCount = 0;
    std::array<uint16_t, 4> IntervalMin{};
    std::array<uint16_t, 4> IntervalMax{};
    std::array<uint16_t, 4> IntervalMaskLow{};
    std::array<uint16_t, 4> IntervalMaskHigh{};
    std::array<std::array<uint8_t, 9>, 4> IntervalPresenceVerdicts{};
    TotogolRangeList<uint8_t> AllowedSums;
    // Index the sum: 1 excluded.
    std::array<uint8_t, TotogolSumMax + 1> ExcludedSumTable{};
    std::array<uint8_t, 3> RemainderVerdicts3{};
    std::array<uint8_t, 4> RemainderVerdicts4{};
    std::array<uint8_t, 9> RemainderVerdicts9{};
    TotogolRangeList<uint8_t> MinDistance;
    TotogolRangeList<uint8_t> MaxDistance;
    TotogolRangeList<uint8_t> GlobalDistance;
    std::array<std::array<uint8_t, 8>, 9> ExactDistanceVerdicts{};
    std::array<uint8_t, 9> ExactDistanceLink{};
    std::array<uint8_t, 9> ExactDistanceRowInUse{};
    std::array<uint8_t, 11> ConsecutiveRunVerdicts{};
    uint8_t ConsecutiveRunLink = 0;
    std::array<std::array<uint8_t, 9>, 9> ExactRunVerdicts{};
    std::array<uint8_t, 9> ExactRunLink{};
    std::array<uint8_t, 9> ExactRunRowInUse{};
    uint16_t ExcludedCombinationCount = 0;
    std::array<uint16_t, 5> ExcludedCombinationLow{};
    std::array<uint16_t, 5> ExcludedCombinationHigh{};
    std::array<uint8_t, 5> ExcludedCombinationLevels{};
    std::array<uint8_t, 6> SymmetricPairVerdicts{};
    uint8_t SymmetricPairLink = 0;
    std::array<uint8_t, 6> SymmetricRunVerdicts{};
    uint8_t SymmetricRunLink = 0;
    std::array<uint8_t, 6> ParallelPairVerdicts{};
    uint8_t ParallelPairLink = 0;
    std::array<uint8_t, 6> ParallelRunVerdicts{};
    uint8_t ParallelRunLink = 0;
    std::array<uint8_t, 9> SymParVerdicts{};
    uint8_t SymParLink = 0;
    std::array<uint8_t, 10> GapCountVerdicts{};
    uint8_t GapCountLink = 0;
    std::array<uint8_t, 10> GapRunVerdicts{};
    uint8_t GapRunLink = 0;
    std::array<uint8_t, 9> PositionMin{};
    std::array<uint8_t, 9> PositionMax{};
    std::array<uint8_t, 9> PositionRecoveryMin{};
    std::array<uint8_t, 9> PositionRecoveryMax{};
    std::array<uint8_t, 9> PositionLevels{};
    TotogolRangeList<uint16_t> PercentageSum1;  // the technical percentages
    TotogolRangeList<uint16_t> PercentageSum2;  // the played percentages
    std::array<std::array<uint8_t, 9>, 4> CircularConvergenceVerdicts{};
    std::array<uint8_t, 4> CircularConvergenceLink{};
    std::array<uint8_t, 4> CircularConvergenceRowInUse{};
};

// The program's compiled tables, rewritten by each prepare routine of a Totogol kind.
TotogolCompiledConditions& CompiledConditionsTotogol();

// One filter column as the test reads it: its boxes in both layouts, the verdicts by presence and
// by the longest run of its boxes that the column holds, and what it adds to its Link.
struct TotogolFilterColumn {
    uint16_t MaskLow = 0;
    uint16_t MaskHigh = 0;
    std::array<uint8_t, 9> PresenceTable{};
    uint8_t MaxPresence = 0;
    std::array<uint8_t, 9> RunTable{};
    uint8_t MaxRun = 9;
    uint8_t Link = 0;
    uint8_t Value = 0;
    bool HasRuns = false;
};

// The copies a run works on: which conditions are active, their tables, the filter columns, the
// percentages of the week's boxes and the Links and recovery levels.
struct TotogolConditionSetup {
    std::array<uint16_t, ConditionNumberLimitTotogol> WorkingStates{};
    TotogolCompiledConditions Compiled;
    std::vector<TotogolFilterColumn> FilterColumns;
    // Box b at index b-1.
    std::array<uint8_t, 32> TechnicalPercent{};
    std::array<uint8_t, 32> PlayedPercent{};
    LinkWorkingCopies Links;

    bool Active(int number) const { return WorkingStates[size_t(number)] == ConditionActive; }
};

struct TotogolTestContext {
    const TotogolConditionSetup* Setup = nullptr;
    TotogolColumn Column;
    uint16_t Sum = 0;  // of the eight numbers
    ColumnLinkBookkeeping Links;
};

TotogolTestContext MakeTotogolTestContext(const TotogolConditionSetup& setup);
// Sets the column under test with its sum.
void SetTotogolColumn(TotogolTestContext& ctx, const TotogolColumn& column);

using TotogolTest = bool (*)(TotogolTestContext&);

struct TotogolTestSlot {
    int Number;
    TotogolTest Test;
};

// The 23 tests in the order the expansion loop runs them ("Combinazioni Escluse" before
// "Interruzioni", unlike the order of the result numbers).
constexpr int TotogolTestCount = 23;
const std::array<TotogolTestSlot, TotogolTestCount>& TotogolLoopTests();
// The same tests in the order of the result numbers 2..24, the order of the single-column test.
const std::array<TotogolTestSlot, TotogolTestCount>& TotogolResultTests();

// One column against every active condition, without stopping at a failure: entry k of results
// becomes 1 or 0 for each condition tested, 25..27 for the Link checks in use; the others keep what
// they held.
using ConditionResultsTotogol = std::array<uint8_t, ConditionNumberLimitTotogol>;
void TestColumnTotogol(const TotogolConditionSetup& setup, const TotogolColumn& column,
                       ConditionResultsTotogol& results);

// The same test for many columns one after the other, on one context kept between them (the
// historical check tests thousands of columns a contest): one tester a thread.
class TotogolColumnTester {
public:
    explicit TotogolColumnTester(const TotogolConditionSetup& setup);
    ~TotogolColumnTester();
    TotogolColumnTester(const TotogolColumnTester&) = delete;
    TotogolColumnTester& operator=(const TotogolColumnTester&) = delete;
    void Test(const TotogolColumn& column, ConditionResultsTotogol& results);

private:
    const TotogolConditionSetup& setup_;
    std::unique_ptr<TotogolTestContext> ctx_;
};

// The measures of a column that the tests and the loop's cuts share.
int EvenCountTotogol(const TotogolColumn& column);
// The longest run of set bits of a 16-bit word.
int LongestBitRun16(uint16_t bits);
// The symmetric pairs (j, 33 - j) and the parallel pairs (j, j + 16) of a column, bit j-1 each.
uint16_t SymmetricPairBits(const TotogolColumn& column);
uint16_t ParallelPairBits(const TotogolColumn& column);
// The four measures of the parity convergence: the centres of the direct and the inverse walk, then
// their arms.
std::array<int, 4> ParityConvergenceMeasures(const std::array<uint8_t, 8>& numbers);
// The number of maximal runs of consecutive numbers of exactly each length 1..8 (entry 0 unused).
std::array<int, 9> ExactRunCounts(const std::array<uint8_t, 8>& numbers);
// The longest run of a filter column's boxes, taken in box order, that the column holds.
int FilterRunLength(const TotogolFilterColumn& filter, const TotogolColumn& column);
