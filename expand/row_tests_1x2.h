// The row conditions of Totocalcio and Totip as the column tests read them: consecutiveness,
// interruptions, symmetries, parallels, symmetries plus parallels, circular convergence and
// repetitions, and the sign-sequence conditions (the number and the lengths of the one-sign
// sequences, pairs, triples and quadruples). Each is a few rows; a row measures one value of the
// column and its compiled form gives the verdict of each value. Also the part tests that the
// pre-filter of the two-part expansion runs for the consecutiveness and the interruptions.
#pragma once

#include <array>
#include <cstdint>

#include "core/sign_columns.h"
#include "expand/sign_conditions.h"

// The compiled rows of one condition, rewritten by each prepare of the condition and read during
// the run. The arrays of a kind are its prefix and the field: ConsecutiveAllowed is
// CompiledConsecutiveness1X2().Allowed, InterruptionFirstPartMinimum is
// CompiledInterruptions1X2().FirstPartMinimum, and so on.
template <int RowCount, int ValueCount>
struct TCompiledRows1X2 {
    static constexpr int Rows = RowCount;
    static constexpr int Values = ValueCount;
    // Row r at index r-1; the verdict byte of each value 0..ValueCount-1.
    std::array<std::array<uint8_t, ValueCount>, RowCount> Allowed{};
    std::array<uint8_t, RowCount> Link{};
    // Non-zero when the row takes part: it has an allowed value or a Link.
    std::array<uint8_t, RowCount> InUse{};
    // The largest value with a non-zero verdict, and the smallest minus 5 and minus 8 (at least 0):
    // the part pre-filter's bounds for the parts of matches 1..8 and 9..n.
    std::array<uint8_t, RowCount> Highest{};
    std::array<uint8_t, RowCount> FirstPartMinimum{};
    std::array<uint8_t, RowCount> SecondPartMinimum{};

    // A value past the table is no value the rows can allow.
    uint8_t Verdict(int row, int value) const
    {
        return value < ValueCount ? Allowed[size_t(row)][size_t(value)] : 0;
    }
};

// Rows 1..3 signs 1, X, 2; 4 the sum of the three longest runs.
using TCompiledConsecutiveness1X2 = TCompiledRows1X2<4, 14>;
// Rows 1 in general, 2 consecutive, 3..5 signs 1, X, 2.
using TCompiledInterruptions1X2 = TCompiledRows1X2<5, 13>;
// Rows 1 in general, 2 consecutive, 3..5 signs 1, X, 2.
using TCompiledSymmetries1X2 = TCompiledRows1X2<5, 7>;
using TCompiledParallels1X2 = TCompiledRows1X2<5, 7>;
// Rows 1 simple (symmetries plus parallels in general), 2 combined (the equal triples).
using TCompiledSymmetriesPlusParallels1X2 = TCompiledRows1X2<2, 13>;
// Rows 1 direct centre, 2 inverse centre, 3 direct arms, 4 inverse arms.
using TCompiledCircularConvergence1X2 = TCompiledRows1X2<4, 13>;
// Rows 1 repetitions, 2 consecutive repetitions of the previous contest's winning column.
struct TCompiledRepetitions1X2 : TCompiledRows1X2<2, 14> {
    // Where that column is kept for the run (three sign masks); null reads as no column.
    const SignMasks* Previous = nullptr;
};
// Rows 1 even-length sequences, 2 odd-length, 3..5 the sequences of sign 1, X, 2.
using TCompiledMonoSequenceCount1X2 = TCompiledRows1X2<5, 14>;
// Row k the sequences of exactly k matches, k = 1..7.
using TCompiledMonoSequenceLength1X2 = TCompiledRows1X2<7, 14>;
// One row per group measure (one-sign, two-sign, [three-sign,] equal, each aligned then sliding).
using TCompiledPairSequences1X2 = TCompiledRows1X2<6, 7>;
using TCompiledTripleSequences1X2 = TCompiledRows1X2<8, 5>;
using TCompiledQuadSequences1X2 = TCompiledRows1X2<8, 4>;

TCompiledConsecutiveness1X2& CompiledConsecutiveness1X2();
TCompiledInterruptions1X2& CompiledInterruptions1X2();
TCompiledSymmetries1X2& CompiledSymmetries1X2();
TCompiledParallels1X2& CompiledParallels1X2();
TCompiledSymmetriesPlusParallels1X2& CompiledSymmetriesPlusParallels1X2();
TCompiledCircularConvergence1X2& CompiledCircularConvergence1X2();
TCompiledRepetitions1X2& CompiledRepetitions1X2();
TCompiledMonoSequenceCount1X2& CompiledMonoSequenceCount1X2();
TCompiledMonoSequenceLength1X2& CompiledMonoSequenceLength1X2();
TCompiledPairSequences1X2& CompiledPairSequences1X2();
TCompiledTripleSequences1X2& CompiledTripleSequences1X2();
TCompiledQuadSequences1X2& CompiledQuadSequences1X2();

// The column tests (true when the column passes): each row in use in its order, the first failing
// row ends the test, so a later row is neither counted on its Link nor as a recovery miss.
bool TestConsecutiveness1X2(ColumnTestContext& ctx);
bool TestInterruptions1X2(ColumnTestContext& ctx);
bool TestSymmetries1X2(ColumnTestContext& ctx);
bool TestParallels1X2(ColumnTestContext& ctx);
bool TestSymmetriesPlusParallels1X2(ColumnTestContext& ctx);
bool TestCircularConvergence1X2(ColumnTestContext& ctx);
bool TestRepetitions1X2(ColumnTestContext& ctx);
bool TestMonoSequenceCount1X2(ColumnTestContext& ctx);
bool TestMonoSequenceLength1X2(ColumnTestContext& ctx);
bool TestPairSequences1X2(ColumnTestContext& ctx);
bool TestTripleSequences1X2(ColumnTestContext& ctx);
bool TestQuadSequences1X2(ColumnTestContext& ctx);

// The part tests: false only when every column made with the part has a value past a row's
// Highest or below its part minimum, so that the full test rejects it whatever the other part holds.
bool TestConsecutivenessPart1X2(PartTestContext& part);
bool TestInterruptionsPart1X2(PartTestContext& part);

// Puts the twelve tests and the two part tests into the tables of the sign games' tests.
void RegisterRowTests1X2();
