// The condition tests of Enalotto and Lotto as the loops see them: the compiled tables that the
// editors' checks fill, the combination under test with its Link counters, and the tests in their
// fixed order. A combination is K ascending numbers of 1..90.
//
// A test reads only the tables and the context it is given, so the loops may run it on several
// threads at once, each with a context of its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/link_bookkeeping.h"

// An allowance row indexed by a measured value: 0 refused, 1 allowed, 2..37 a miss of level v - 1,
// bit 7 the row's Link counts it (held when the rest is 1 or more).
template <size_t N>
struct AllowanceRow {
    std::array<uint8_t, N> Allow{};
    uint8_t Link = 0;
    uint8_t InUse = 0;
};

// Up to five ranges, each with its recovery level (0 none): the first that holds a value decides.
struct RangeTable {
    uint8_t Count = 0;
    std::array<uint16_t, 5> Lo{}, Hi{};
    std::array<uint8_t, 5> Level{};
};

// One compiled filter column: its numbers in the order typed, the presences and longest runs
// allowed, its Link and its weight in that Link's counts.
struct NumberFilterColumn {
    std::array<uint8_t, 90> Numbers{};
    uint16_t Count = 0;
    std::array<uint8_t, 11> PresenceAllowance{};
    std::array<uint8_t, 11> RunAllowance{};
    uint16_t RunInUse = 0;
    uint8_t Link = 0;
    uint8_t Weight = 0;
    // The numbers as a set (bit n-1), made when the record is read.
    std::array<uint64_t, 2> Mask{};
};

constexpr size_t FilterColumnRecordBytesLottoEnalotto = 118;
void EncodeFilterColumn(const NumberFilterColumn& column, uint8_t* record);
NumberFilterColumn DecodeFilterColumn(const uint8_t* record);

struct LottoEnalottoCompiledConditions {
    std::array<AllowanceRow<11>, 2> EvenOdd;
    std::array<AllowanceRow<11>, 2> SameParityRun;
    std::array<AllowanceRow<10>, 2> ParityChange;
    std::array<AllowanceRow<11>, 2> WhiteBlack;
    uint8_t IntervalCount = 0;
    std::array<uint16_t, 4> IntervalLo{}, IntervalHi{};
    std::array<std::array<uint8_t, 11>, 4> IntervalPresenceAllowance{};
    RangeTable AllowedSums;
    std::array<uint8_t, 3> RemainderAllowance3{};
    std::array<uint8_t, 4> RemainderAllowance4{};
    std::array<uint8_t, 10> RemainderAllowance10{};
    RangeTable MinDistance, MaxDistance, GlobalDistance;
    uint8_t ExcludedCombinationCount = 0;
    std::array<std::array<uint8_t, 7>, 10> ExcludedCombinations{};
    std::array<uint8_t, 10> ExcludedCombinationLevels{};
    AllowanceRow<11> ConsecutiveRun;
    AllowanceRow<10> GapCount, GapRun;
    AllowanceRow<6> SymmetricPair, SymmetricRun, ParallelPair, ParallelRun;
    std::array<uint8_t, 6> PositionLo{}, PositionHi{}, PositionRecoveryLo{}, PositionRecoveryHi{}, PositionLevels{};
    RangeTable PercentageSum;
};

// The tables of the number game prepared last.
LottoEnalottoCompiledConditions& CompiledConditionsLottoEnalotto();

// The condition numbers of ConditionResults, which also name the tests.
enum ConditionNumberLottoEnalotto : uint8_t {
    ConditionEvenOddLE = 1,
    ConditionConsecutiveEvenOddLE = 2,
    ConditionEvenOddInterruptionsLE = 3,
    ConditionWhiteBlackLE = 4,
    ConditionIntervalsLE = 5,
    ConditionAllowedSumsLE = 6,
    ConditionRemaindersLE = 7,
    ConditionMinDistanceLE = 8,
    ConditionMaxDistanceLE = 9,
    ConditionGlobalDistanceLE = 10,
    ConditionExcludedCombinationsLE = 11,
    ConditionConsecutiveNumbersLE = 12,
    ConditionInterruptionsLE = 13,
    ConditionSymmetriesLE = 14,
    ConditionParallelsLE = 15,
    ConditionPositionsLE = 16,
    ConditionFilterColumnsLE = 17,
    ConditionPercentageSumLE = 18,
    ConditionLinksLE = 19,
    ConditionCrossLinksLE = 20,
    ConditionRecoveryLevelsLE = 21,
};
constexpr int ConditionNumberLimitLE = 22;

// The order of the loops: the positions first, then 1..15, the filter columns, the percentages.
extern const std::array<uint8_t, 18> LoopTestOrderLottoEnalotto;

// What one run tests against: the tables, the filter columns, the technical percentages, the
// working states by condition number, the Links and levels in use.
struct NumberConditionSetup {
    TGame Game = TGame::Enalotto;
    int ColumnSize = 6;
    LottoEnalottoCompiledConditions Tables;
    std::vector<NumberFilterColumn> FilterColumns;
    std::array<uint8_t, 90> Percent{};
    std::array<uint16_t, ConditionNumberLimitLE> WorkingStates{};
    LinkWorkingCopies Links;
    bool Active(int number) const { return WorkingStates[size_t(number)] == ConditionActive; }
};

// The most numbers a combination under test holds: a column of the expansion holds up to ten, a
// multiple column of the shop systems up to thirty, tested whole.
constexpr int TestedNumbersLimit = 30;

struct NumberTestContext {
    std::array<uint8_t, TestedNumbersLimit> X{};  // the combination, ascending; positions 0..K-1
    int K = 6;
    std::array<uint64_t, 2> Mask{};
    ColumnLinkBookkeeping Links;
};

// One test by its condition number (1..18) on the combination of the context.
bool RunNumberTest(int number, const NumberConditionSetup& setup, NumberTestContext& ctx);

// The lookups of a measured value, which the tests above and the loops (that carry some measures
// from level to level) share. A value beyond the row (a count of more numbers than a column of
// the expansion holds) was allowed by nobody: it is refused.
template <size_t N>
[[gnu::always_inline]] inline uint8_t AllowanceOf(const std::array<uint8_t, N>& allow, int v)
{
    return size_t(v) < N ? allow[size_t(v)] : uint8_t(0);
}

template <size_t N>
[[gnu::always_inline]] inline bool LookAllowance(const AllowanceRow<N>& row, int v, NumberTestContext& ctx)
{
    return ctx.Links.CountVerdict(AllowanceOf(row.Allow, v), row.Link, uint16_t(v));
}

// The first range that holds the value decides; a value in none fails.
[[gnu::always_inline]] inline bool LookRange(const RangeTable& t, int v, NumberTestContext& ctx)
{
    for (int i = 0; i < t.Count; ++i)
        if (v >= t.Lo[size_t(i)] && v <= t.Hi[size_t(i)])
            return t.Level[size_t(i)] == 0 || ctx.Links.CountRecoveryLevelMiss(t.Level[size_t(i)]);
    return false;
}

// An allowance byte without a Link: 0 refused, 1 allowed, else a miss of level v - 1.
[[gnu::always_inline]] inline bool LookPlain(uint8_t verdict, NumberTestContext& ctx)
{
    return verdict == 1 || (verdict != 0 && ctx.Links.CountVerdict(verdict, 0, 0));
}

// Rows 1 and 2 of "Pari e Dispari" or "Bianchi e Neri" by the count of the first kind.
[[gnu::always_inline]] inline bool LookCountPair(const std::array<AllowanceRow<11>, 2>& rows, int first,
                                                 NumberTestContext& ctx)
{
    if (rows[0].InUse == 1 && !LookAllowance(rows[0], first, ctx))
        return false;
    return rows[1].InUse != 1 || LookAllowance(rows[1], ctx.K - first, ctx);
}

[[gnu::always_inline]] inline bool LookRemainders(const LottoEnalottoCompiledConditions& t, int sum,
                                                  NumberTestContext& ctx)
{
    return LookPlain(t.RemainderAllowance3[size_t(sum % 3)], ctx) &&
           LookPlain(t.RemainderAllowance4[size_t(sum % 4)], ctx) &&
           LookPlain(t.RemainderAllowance10[size_t(sum % 10)], ctx);
}

// The combination's numbers as a set (bit n-1 of the two words), for the filter columns and the
// excluded combinations; the loops fill it with X.
inline void FillNumberMask(NumberTestContext& ctx)
{
    ctx.Mask = {0, 0};
    for (int i = 0; i < ctx.K; ++i)
        ctx.Mask[size_t((ctx.X[size_t(i)] - 1) >> 6)] |= uint64_t(1) << ((ctx.X[size_t(i)] - 1) & 63);
}
