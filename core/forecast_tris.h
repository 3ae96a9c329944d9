// The Tris forecast: for each of the 30 horses the placings it is played in, turned into the three
// placing lists the expansion walks and the condensation enumerates, and the horses that must be
// among the three placed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine_messages.h"

constexpr int TrisHorses = 30;

// The placings of a horse sign, bit 0 first, bit 1 second, bit 2 third: "1" or "V" first, "2" second,
// "3" third, "A" first and second, "N" or "T" all three. "P" gives all three where placedCounts (the
// forecast and the multiple wins); the filter columns ignore it. Several characters add up.
uint8_t HorseSignPlaces(std::string_view sign, bool placedCounts);

struct ForecastTablesTris {
    // The horses of each placing, in descending horse order: the loops run them from the last entry
    // to the first, so they meet them in ascending order.
    std::array<uint8_t, 3> PlacingCounts{};
    std::array<std::array<uint8_t, TrisHorses>, 3> PlacingHorses{};
    // [placing][horse - 1]: 1 when the horse is in that placing's list.
    std::array<std::array<uint8_t, TrisHorses>, 3> PlacingFlags{};
    // The horses signed "P", ascending.
    uint8_t PlacedHorseCount = 0;
    std::array<uint8_t, TrisHorses> PlacedHorses{};

    // The horses of a placing (0..2) in the loops' order, ascending.
    std::vector<uint8_t> Ascending(int placing) const;
    // The largest of the three placing counts.
    int LargestPlacing() const;
};

struct ForecastPrepareTris {
    bool Accepted = true;
    ForecastTablesTris Tables;
    std::vector<EngineMessage> Messages;
};

// The check and compile of the 30 sign fields; starters is the race's number of starters as its
// text (the warning on horses past it only when it reads as a number).
ForecastPrepareTris CompileForecastTris(const std::array<std::string, TrisHorses>& signs, std::string_view starters);

// The compiled forecast of the current Tris system, which the expansion and the condensation read.
ForecastTablesTris& TrisForecastTables();
