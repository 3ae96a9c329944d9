// Whether each game's forecast has been entered and accepted: 1 accepted, anything else not.
#pragma once

#include <array>
#include <cstdint>

struct TForecastStates {
    std::array<uint16_t, 7> ForecastState{};  // games 1..6
    // The column size of the number games (Lotto 2..10, Enalotto 6..10).
    int ColumnSize = 6;
    // The numbers of the number games' forecast as it was last checked.
    int ForecastNumberCount = 0;
};

TForecastStates& ForecastStates();
