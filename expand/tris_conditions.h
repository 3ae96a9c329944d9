// The Tris condition tests and the compiled tables they read: every condition kind of Tris is
// compiled by its check into one table here, and tested on the tris under test (first, second and
// third horse, all different) with the Link and recovery-level counters of that tris.
//
// A test reads only the tables and the context it is given, so a run takes a copy of the tables
// and nothing rewrites them while its loops go.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/forecast_tris.h"
#include "expand/link_bookkeeping.h"

// The condition numbers of Tris, which order the tests and index the results of TestColumnTris.
enum ConditionNumberTris : int {
    ConditionPlacedHorsesTris = 2,
    ConditionEvenOddTris = 3,
    ConditionRisingFallingTris = 4,
    ConditionIntervalsTris = 5,
    ConditionAllowedSumsTris = 6,
    ConditionExcludedSumsTris = 7,
    ConditionAllowedProductsTris = 8,
    ConditionRemaindersTris = 9,
    ConditionMinDistanceTris = 10,
    ConditionMeanDistanceTris = 11,
    ConditionMaxDistanceTris = 12,
    ConditionExcludedTris = 13,
    ConditionFilterColumnsTris = 14,
    ConditionPercentageSumTris = 15,
    ConditionLinksTris = 16,
    ConditionCrossLinksTris = 17,
    ConditionRecoveryLevelsTris = 18,
    ConditionMultipleWinsTris = 19,
};
constexpr int ConditionNumberLimitTris = 20;

// One interval of a quantity: a value inside costs a miss in Level (0 none).
struct TrisInterval {
    uint16_t Low = 0;
    uint16_t High = 0;
    uint8_t Level = 0;
    friend bool operator==(const TrisInterval&, const TrisInterval&) = default;
};

struct TrisIntervalList {
    uint8_t Count = 0;
    std::array<TrisInterval, 5> Intervals{};
    friend bool operator==(const TrisIntervalList&, const TrisIntervalList&) = default;
};

// A range of horse numbers and the verdicts of how many of the three horses lie in it (0..8; only
// 0..3 can occur).
struct TrisHorseInterval {
    uint8_t Low = 0;
    uint8_t High = 0;
    std::array<uint8_t, 9> Verdicts{};
    friend bool operator==(const TrisHorseInterval&, const TrisHorseInterval&) = default;
};

// A compiled filter column, 111 bytes in its stored form.
struct FilterColumnRecordTris {
    static constexpr size_t Size = 111;
    std::array<std::array<uint8_t, TrisHorses>, 3> Places{};  // [placing][horse - 1]: 1 marked
    std::array<uint8_t, 9> PresenceVerdicts{};
    std::array<uint8_t, 9> RunVerdicts{};
    uint8_t Link = 0;
    uint8_t Value = 0;
    uint8_t RunsInUse = 0;
    friend bool operator==(const FilterColumnRecordTris&, const FilterColumnRecordTris&) = default;

    void Write(std::span<uint8_t, Size> out) const;
    static FilterColumnRecordTris Read(std::span<const uint8_t, Size> in);
};

struct CompiledConditionsTris {
    // Index 4 x (first odd) + 2 x (second odd) + (third odd).
    std::array<uint8_t, 8> EvenOddFormulas{};
    // Index 4 x (first > second) + 2 x (second > third) + (first > third); 1 and 6 never occur.
    std::array<uint8_t, 8> RisingFallingFormulas{};
    uint8_t HorseIntervalCount = 0;
    std::array<TrisHorseInterval, 4> HorseIntervals{};
    TrisIntervalList AllowedSums;
    std::array<uint8_t, 87> ExcludedSums{};  // entry sum - 1
    TrisIntervalList AllowedProducts;
    std::array<uint8_t, 3> RemaindersBy3{};
    std::array<uint8_t, 4> RemaindersBy4{};
    std::array<uint8_t, 10> RemaindersBy10{};
    TrisIntervalList MinDistance;
    TrisIntervalList MeanDistance;
    TrisIntervalList MaxDistance;
    uint8_t ExcludedCount = 0;
    // Horses 1..15 in bits 0..14, horses 16..30 in bits 16..30.
    std::array<uint32_t, 15> ExcludedMasks{};
    std::array<uint8_t, 15> ExcludedLevels{};
    std::vector<FilterColumnRecordTris> FilterColumns;
    TrisIntervalList PercentageSum;
    // [placing][horse - 1], 0..99.
    std::array<std::array<uint8_t, TrisHorses>, 3> TechnicalPercent{};
    uint8_t PlacedHorseCount = 0;
    std::array<uint8_t, TrisHorses> PlacedHorses{};
    // [horse - 1]: bit 0 first, bit 1 second, bit 2 third.
    std::array<uint8_t, TrisHorses> MultipleWinsPlaces{};
    uint8_t MultipleWinsCount = 1;
};

// The tables of the Tris conditions as their checks compiled them last.
CompiledConditionsTris& TrisConditionTables();

// The 32-bit horse set of the excluded tris: horse h <= 15 in bit h-1, h >= 16 in bit h.
constexpr uint32_t TrisHorseBit(int horse)
{
    return horse <= 15 ? 1u << (horse - 1) : 1u << horse;
}

struct TrisTestContext {
    uint8_t First = 0;
    uint8_t Second = 0;
    uint8_t Third = 0;
    ColumnLinkBookkeeping Links;
};

using TrisTest = bool (*)(const CompiledConditionsTris&, TrisTestContext&);

bool TestPlacedHorsesTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestEvenOddTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestRisingFallingTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestIntervalsTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestAllowedSumsTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestExcludedSumsTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestAllowedProductsTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestRemaindersTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestMinDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestMeanDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestMaxDistanceTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestExcludedTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestFilterColumnsTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestPercentageSumTris(const CompiledConditionsTris& c, TrisTestContext& t);
bool TestMultipleWinsTris(const CompiledConditionsTris& c, TrisTestContext& t);

// Whether a tris is played several times: its first horse may win, or its second come second, or
// its third come third, by the multiple wins' places.
bool MultipleWinsOf(const CompiledConditionsTris& c, int first, int second, int third);

// The test of condition numbers 2..15 and 19; null for the others.
TrisTest TrisTestOfNumber(int number);

// The gaps of three different horses: the smaller and the larger gap between them in ascending
// order, and the span from the lowest to the highest.
struct TrisDistances {
    int Min = 0;
    int Mean = 0;
    int Max = 0;
};
TrisDistances DistancesOf(int first, int second, int third);

// The cell of an ordered tris in the 27,000-cell tables of the condensation.
constexpr size_t TrisCell(int first, int second, int third)
{
    return size_t(first - 1) * 900 + size_t(second - 1) * 30 + size_t(third - 1);
}
