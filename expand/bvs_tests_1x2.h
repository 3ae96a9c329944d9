// The BVS conditions of Totocalcio and Totip as the column tests read them: a column seen through
// the rank of each of its signs among the technical percentages of its match (B the favourite, V the
// middle one, S the outsider), the compiled forms of the four conditions and their column tests.
#pragma once

#include <array>
#include <cstdint>

#include "core/percentage_table_1x2.h"
#include "expand/sign_conditions.h"

// Their numbers among the sign games' conditions.
constexpr int ConditionBVSPresences1X2 = 22;
constexpr int ConditionBVSCPDFormula1X2 = 23;
constexpr int ConditionBVSConsecutiveness1X2 = 24;
constexpr int ConditionBVSInterruptions1X2 = 25;

// The matches of a column where it plays its B, V and S sign.
struct BVSMasks {
    uint16_t B = 0;
    uint16_t V = 0;
    uint16_t S = 0;
};

inline BVSMasks BVSMasksOf(const TBVSRankRows& ranks, const SignMasks& column)
{
    auto rank = [&](int r) {
        return uint16_t((column[0] & ranks[size_t(r)][0]) | (column[1] & ranks[size_t(r)][1]) |
                        (column[2] & ranks[size_t(r)][2]));
    };
    return {rank(RankB), rank(RankV), rank(RankS)};
}

// The rows of a condition, each measuring one value 0..13 of a column; entries are verdict bytes.
template <size_t Rows>
struct TCompiledRows1X2 {
    std::array<std::array<uint8_t, 14>, Rows> Allowed{};
    std::array<uint8_t, Rows> Link{};
    // Non-zero when the row takes part: it allows a value or carries a Link.
    std::array<uint8_t, Rows> InUse{};
    // The largest value with a non-zero entry, the smallest minus 5 and minus 8 (at least 0).
    std::array<uint8_t, Rows> Highest{};
    std::array<uint8_t, Rows> FirstPartMinimum{};
    std::array<uint8_t, Rows> SecondPartMinimum{};

    bool AnyInUse() const
    {
        for (uint8_t u : InUse)
            if (u != 0)
                return true;
        return false;
    }
};

constexpr int BVSFormulasMax = 20;

struct TBVSFormula1X2 {
    uint8_t B = 0;
    uint8_t V = 0;
    uint8_t S = 0;
    uint8_t Level = 0;  // 0 none, 1..36
};

// Each form holds the ranks of the weekly percentages it was compiled with.
struct TCompiledBVSPresences1X2 {
    TBVSRankRows Ranks{};
    TCompiledRows1X2<3> Rows;  // B, V, S: the number of matches played on that rank
    uint8_t FormulaCount = 0;
    std::array<TBVSFormula1X2, BVSFormulasMax> Formulas{};
};

// Indexed 9a + 3b + c: a compares the Bs with the Vs, b the Bs with the Ss, c the Vs with the Ss.
struct TCompiledBVSCPDFormula1X2 {
    TBVSRankRows Ranks{};
    std::array<uint8_t, 27> OrderTable{};
};

struct TCompiledBVSConsecutiveness1X2 {
    TBVSRankRows Ranks{};
    TCompiledRows1X2<4> Rows;  // the longest run of B, V, S; their sum
};

struct TCompiledBVSInterruptions1X2 {
    TBVSRankRows Ranks{};
    TCompiledRows1X2<5> Rows;  // in general, consecutive, B, V, S
};

TCompiledBVSPresences1X2& CompiledBVSPresences1X2();
TCompiledBVSCPDFormula1X2& CompiledBVSCPDFormula1X2();
TCompiledBVSConsecutiveness1X2& CompiledBVSConsecutiveness1X2();
TCompiledBVSInterruptions1X2& CompiledBVSInterruptions1X2();

// The values the rows measure (n = 13 or 12).
struct BVSInterruptionValues {
    uint8_t General = 0;
    uint8_t Consecutive = 0;
    uint8_t B = 0;
    uint8_t V = 0;
    uint8_t S = 0;
};
// The matches j = 1..n-1 where a run of the mask ends before match j+1.
uint8_t RunEnds1X2(uint16_t mask, int n);
uint8_t LongestRun1X2(uint16_t mask);
BVSInterruptionValues BVSInterruptionsOf(const BVSMasks& m, int n);

bool TestBVSPresences1X2(ColumnTestContext& ctx);
bool TestBVSCPDFormula1X2(ColumnTestContext& ctx);
bool TestBVSConsecutiveness1X2(ColumnTestContext& ctx);
bool TestBVSInterruptions1X2(ColumnTestContext& ctx);

// Puts the four tests into the table of the sign games' tests.
void RegisterBVSTests1X2();
