// The share of the signs 1, X and 2 of each match over the whole archive of the current sign game, as
// the archives compute it (ArchiveCommands().ComputeStatisticPercentages1X2): the automatic forecast
// ranks the signs by it in its statistics mode.
#pragma once

#include <array>
#include <cstdint>

struct TStatisticPercentages1X2 {
    // False until the archives have given the percentages of the current game.
    bool Computed = false;
    // Row r at r-1; signs 1, X, 2 at 0, 1, 2.
    std::array<std::array<uint8_t, 3>, 13> Percent{};
};

TStatisticPercentages1X2& StatisticPercentages();
