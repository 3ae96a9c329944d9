// The ranking tables of the Futuro and Section methods: every sign combination of the three trios
// and of the quartet ranked by the product of its technical percentages, the cumulative logarithms
// by rank, the per-band rank sums, the cell texts of every band, and the Section's match order
// (by the spread of the percentages, or typed by hand).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "expand/method_band_tests.h"

// Sign codes: 1 for "1", 2 for "X", 4 for "2".
struct TMethodRanking {
    // By combination number (1..27, 1..81) at index n - 1.
    std::array<std::array<std::array<uint8_t, 3>, TrioRanks>, 3> TrioSigns{};
    std::array<std::array<uint8_t, 4>, QuartetRanks> QuartetSigns{};
    // The combination number at each rank, at index rank - 1, and its product.
    std::array<std::array<uint8_t, TrioRanks>, 3> TrioOrder{};
    std::array<uint8_t, QuartetRanks> QuartetOrder{};
    std::array<std::array<int32_t, TrioRanks>, 3> TrioProducts{};
    std::array<int32_t, QuartetRanks> QuartetProducts{};
    // Per band: the sums of the smallest and largest chosen rank of the trios, and with the quartet.
    std::array<uint8_t, MethodBandsMax> BandTrioMinSum{}, BandTrioMaxSum{}, BandTotalMinSum{}, BandTotalMaxSum{};
};

TMethodRanking& FuturoRanking();
TMethodRanking& SectionRanking();
// Section position 1..13 at index 0..12 -> match number 1..13.
std::array<uint8_t, 13>& SectionMatchOrder();

using TMatchPercentages = std::array<std::array<uint8_t, 3>, 13>;

// The ranking of the groups made of rows 1-3, 4-6, 7-9 and 10-13 of the percentages (signs 1, X, 2)
// and its cumulative logarithms; a cumulative sum of 0 is given the lowest value the limits know.
void RankMethodGroups(const TMatchPercentages& percentages, TMethodRanking& ranking, std::array<int32_t, 162>& logs);
// The lowest scaled logarithm: that of a probability of 0.
constexpr int32_t ZeroProbabilityLog = -2000000000;

// The automatic Section order: the most balanced match first, equal spreads by match number.
std::array<uint8_t, 13> OrderMatchesBySpread(const TMatchPercentages& percentages);

// The typed manual order checked: the order when valid, none when every position is empty or wrong
// (the automatic order applies); the faulty positions' message otherwise.
struct TManualOrderCheck {
    bool Accepted = true;
    std::optional<std::array<uint8_t, 13>> Order;
    std::string Message;
};
TManualOrderCheck CheckManualOrderTexts(const std::array<std::string, 13>& texts);
std::array<std::string, 13> ManualOrderTexts(std::span<const uint8_t> record);
// On the Section manual-order object: reports a wrong order, writes SectionMatchOrder when valid,
// sets the state (1 in force, 0 none).
bool CheckSectionManualOrder(std::span<const uint8_t> record, uint16_t& state);

// The cell text of a rank: rank, signs, and the check mark in character 10 when chosen.
std::string MethodCellText(int rank, const uint8_t* signs, int signCount, bool chosen);

// The rankings from the Totocalcio technical percentages (nothing while they are missing or wrong),
// the Section order first; then the cell texts of every band of the method's object.
void ComputeFuturoProducts();
void ComputeSectionProducts();
// The sign-mask triple of a combination of the method's group on its matches (1..13).
SignMasks CombinationMasks(const uint8_t* signs, const uint8_t* matches, int count);
// The matches of the method's groups: Futuro in natural order, Section in SectionMatchOrder.
std::array<uint8_t, 13> MethodMatches(bool section);
// The rank masks of the method from its ranking and matches.
void FillRankMasks(const TMethodRanking& ranking, const std::array<uint8_t, 13>& matches, TCompiledMethod& method);
