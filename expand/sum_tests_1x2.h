// The percentage-sum and logarithm-sum conditions of Totocalcio and Totip as the column tests read
// them: the compiled intervals, the per-sign partial sums over every set of matches 1..8 and 9..13,
// and the two column tests.
#pragma once

#include <array>
#include <cstdint>

#include "expand/sign_conditions.h"

constexpr int SumIntervalsMax = 5;
// Their numbers among the sign games' conditions.
constexpr int ConditionPercentageSum1X2 = 20;
constexpr int ConditionLogarithmSum1X2 = 21;

// The sum of a column is six lookups: for each sign the partial sum of its matches 1..8 (the low
// byte of its mask) and of its matches 9..13 (the high byte, bits 0..4).
struct TSumConditionTable {
    std::array<uint16_t, SumIntervalsMax> Min{};
    std::array<uint16_t, SumIntervalsMax> Max{};
    std::array<uint8_t, SumIntervalsMax> Level{};  // 0 none, 1..36
    // Signs 1, X, 2 at 0, 1, 2.
    std::array<std::array<uint16_t, 256>, 3> Low{};
    std::array<std::array<uint16_t, 32>, 3> High{};

    uint16_t SumOf(const SignMasks& column) const
    {
        uint16_t sum = 0;
        for (size_t s = 0; s < 3; ++s)
            sum = uint16_t(sum + Low[s][column[s] & 0xFF] + High[s][(column[s] >> 8) & 0x1F]);
        return sum;
    }
};

struct TCompiledSumCondition1X2 {
    uint16_t IntervalCount = 0;  // 0..5
    TSumConditionTable Table;
};

TCompiledSumCondition1X2& CompiledPercentageSum1X2();
TCompiledSumCondition1X2& CompiledLogarithmSum1X2();

// The column passes at the first interval that holds its sum: outright, or as a miss of the
// interval's recovery level; a sum outside every interval fails.
bool TestSum1X2(const TCompiledSumCondition1X2& compiled, ColumnTestContext& ctx);
bool TestPercentageSum1X2(ColumnTestContext& ctx);
bool TestLogarithmSum1X2(ColumnTestContext& ctx);

// Puts the two tests into the table of the sign games' tests.
void RegisterSumTests1X2();
