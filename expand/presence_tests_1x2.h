// The presences and CPD-formula conditions of Totocalcio and Totip as the column tests read them:
// their compiled forms (rewritten by each prepare of the condition, read during the run), the two
// column tests and the part test that the pre-filter of the two-part expansion runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/run_records.h"
#include "expand/sign_conditions.h"

constexpr int PresenceFormulasMax = 20;

struct TPresenceFormula1X2 {
    uint8_t N1 = 0;
    uint8_t NX = 0;
    uint8_t N2 = 0;
    uint8_t Level = 0;  // 0 none, 1..36
};

// Rows sign 1, X, 2 at 0, 1, 2.
struct TCompiledPresences1X2 {
    // Index: the number of matches holding the sign.
    std::array<std::array<uint8_t, 14>, 3> PresenceAllowed{};
    std::array<uint8_t, 3> PresenceLink{};
    // Non-zero when the row takes part: the row has an allowed count or a Link.
    std::array<uint8_t, 3> PresenceInUse{};
    // The part pre-filter's bounds: the largest count with a non-zero entry, the smallest minus 5
    // (matches 1..8) and minus 8 (matches 9..n), at least 0.
    std::array<uint8_t, 3> PresenceHighest{};
    std::array<uint8_t, 3> PresenceFirstPartMinimum{};
    std::array<uint8_t, 3> PresenceSecondPartMinimum{};
    uint8_t PresenceFormulaCount = 0;
    std::array<TPresenceFormula1X2, PresenceFormulasMax> PresenceFormulas{};
};

// Indexed 9a + 3b + c, a comparing the 1s with the Xs, b the 1s with the 2s, c the Xs with the 2s
// (0 less, 1 equal, 2 greater): 0 not allowed, 1 allowed, 2..37 allowed with recovery level v-1.
struct TCompiledCPDFormula1X2 {
    std::array<uint8_t, 27> OrderTable1X2{};
};

TCompiledPresences1X2& CompiledPresences1X2();
TCompiledCPDFormula1X2& CompiledCPDFormula1X2();

// The entry of OrderTable1X2 for the counts of 1s, Xs and 2s.
constexpr int OrderIndex1X2(int c1, int cX, int c2)
{
    auto cmp = [](int x, int y) { return x < y ? 0 : x == y ? 1 : 2; };
    return 9 * cmp(c1, cX) + 3 * cmp(c1, c2) + cmp(cX, c2);
}

// The column tests: true when the column passes.
bool TestPresences1X2(ColumnTestContext& ctx);
bool TestCPDFormula1X2(ColumnTestContext& ctx);
// The part test: false only when no column made with this part can pass the presences, whatever
// the other part holds (a count past the highest allowed, below the part's minimum, and no derived
// formula that the column could still match).
bool TestPresencesPart1X2(PartTestContext& part);

// Puts the three tests into the tables of the sign games' tests.
void RegisterPresenceTests1X2();

// The lean forms of the two column tests for the pair loop: both read only the column's counts of
// 1s, Xs and 2s, so a run judges every count triple once.
class ColumnStep1X2;
struct SignConditionSetup;
std::unique_ptr<ColumnStep1X2> MakePresencesStep1X2(const SignConditionSetup& setup,
                                                    std::span<const PartColumnEntry> first,
                                                    std::span<const PartColumnEntry> second);
std::unique_ptr<ColumnStep1X2> MakeCPDFormulaStep1X2(const SignConditionSetup& setup,
                                                     std::span<const PartColumnEntry> first,
                                                     std::span<const PartColumnEntry> second);
