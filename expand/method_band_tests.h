// The Futuro and Section methods of Totocalcio and the match pairs of Totip as the column tests read
// them: the compiled bands, the rank masks and cumulative logarithms of each method, its four limit
// tables, and the column and part tests.
#pragma once

#include <array>
#include <cstdint>

#include "core/sign_columns.h"
#include "expand/sign_conditions.h"

constexpr int MethodBandsMax = 30;
constexpr int TrioRanks = 27;
constexpr int QuartetRanks = 81;
// Round(24 ln 10 x 10^7): the four cumulative logarithms of a column less this are Round(ln P x 10^7)
// with P its cumulative probability in percent.
constexpr int32_t CumulativeLogOffset = 552620422;

// One band: the chosen combinations of each group in rank order (packed from the first entry), and
// what each presence count (0..4) gives: 0 refused, 1 allowed, 2..37 allowed on level value - 1.
struct TCompiledMethodBand {
    std::array<std::array<SignMasks, TrioRanks>, 3> TrioEntries{};
    std::array<SignMasks, QuartetRanks> QuartetEntries{};
    std::array<uint8_t, 3> TrioChosenCount{};
    uint8_t QuartetChosenCount = 0;
    std::array<uint8_t, 5> PresenceValue{};
    uint8_t MaxPresence = 0;
    uint8_t MaxAbsence = 0;
};

// Rows of the allowed sums, levels of the products, rows of the total probability, in typed order.
struct TMethodAllowedSums {
    uint8_t Count = 0;
    std::array<uint8_t, 5> TrioMin{}, TrioMax{}, TotalMin{}, TotalMax{}, Level{};
};
struct TMethodAllowedProducts {
    uint8_t Count = 0;
    std::array<uint32_t, 10> TrioMin{}, TrioMax{}, TotalMin{}, TotalMax{};
};
struct TMethodTotalProbability {
    uint8_t Count = 0;
    std::array<int32_t, 10> Min{}, Max{};
};
struct TMethodAdvancedLimits {
    uint8_t MinDifference = 0;
    uint8_t MaxDifference = 80;
    // Index 8 x (r1 odd) + 4 x (r2 odd) + 2 x (r3 odd) + (r4 odd): 1 allowed.
    std::array<uint8_t, 16> Allowed{};
};

struct TCompiledMethod {
    std::array<TCompiledMethodBand, MethodBandsMax> Bands{};
    int BandCount = 0;
    // Every combination of each group in rank order; a column's rank in a group is the first that
    // matches it.
    std::array<std::array<SignMasks, TrioRanks>, 3> TrioRankMasks{};
    std::array<SignMasks, QuartetRanks> QuartetRankMasks{};
    // 27 per trio, then 81 for the quartet, by rank.
    std::array<int32_t, 3 * TrioRanks + QuartetRanks> CumulativeLogs{};
    TMethodAllowedSums Sums;
    TMethodAllowedProducts Products;
    TMethodTotalProbability Probability;
    TMethodAdvancedLimits Advanced;
    // Which limit conditions the test applies: those active when the method was last prepared.
    bool SumsInForce = false;
    bool ProductsInForce = false;
    bool ProbabilityInForce = false;
    bool AdvancedInForce = false;
};

struct TCompiledMatchPairBand {
    std::array<std::array<SignMasks, 9>, 6> PairEntries{};
    std::array<uint8_t, 6> PairChosenCount{};
    std::array<uint8_t, 7> PresenceValue{};
    uint8_t MaxPresence = 0;
    uint8_t MaxAbsence = 0;
};

struct TCompiledMatchPairs {
    std::array<TCompiledMatchPairBand, MethodBandsMax> Bands{};
    int BandCount = 0;
};

TCompiledMethod& CompiledFuturo();
TCompiledMethod& CompiledSection();
TCompiledMatchPairs& CompiledMatchPairsTotip();

// The ranks (1..27, 1..27, 1..27, 1..81) of the column's combinations in the method's groups.
std::array<int, 4> MethodRanks(const TCompiledMethod& method, const SignMasks& column);
// The limit conditions in force on ranks r1..r4; a miss may be absorbed by a recovery level.
bool TestMethodLimits(const TCompiledMethod& method, const std::array<int, 4>& ranks, ColumnTestContext& ctx);
// The products, total probability and advanced limits in force, which count on no level.
bool OtherMethodLimitsHold(const TCompiledMethod& method, const std::array<int, 4>& ranks);

bool TestFuturoGroups(ColumnTestContext& ctx);
bool TestSectionGroups(ColumnTestContext& ctx);
bool TestMatchPairsTotip(ColumnTestContext& ctx);
// The part tests: trios 1 and 2 in the first part and the quartet in the second (Futuro); races 1-4
// and 5-6 (match pairs). A part fails when more groups are present, or absent, than a band allows.
bool TestFuturoGroupsPart(PartTestContext& part);
bool TestMatchPairsTotipPart(PartTestContext& part);

// The limit flags of the method from the states of its four limit conditions after a preparation.
void SetMethodLimitsInForce(TCompiledMethod& method, bool sums, bool products, bool probability, bool advanced);

// Puts the three tests and the two part tests into the tables of the sign games' tests.
void RegisterMethodBandTests();
