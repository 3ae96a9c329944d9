// The unions over the columns of one slip that the slip printing marks in the slip's forecast
// boxes: sign flags per position, the Totogol boxes played and the Lotto and Enalotto numbers, each
// gathered from the column in the current-column work area.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/number_sets.h"

struct TSlipForecastUnions {
    std::array<uint8_t, 13> SlipForecastSigns{};
    // Box b played at element b-1.
    std::array<uint8_t, 32> SlipForecastBoxes{};
    NumberSetWords SlipForecastNumbers{};
};

// The work area's column added to the unions of a slip of the game.
void AccumulateColumnSigns1X2(TSlipForecastUnions& unions, TGame game);
void AccumulateColumnBoxesTotogol(TSlipForecastUnions& unions);
void AccumulateColumnNumbersLottoEnalotto(TSlipForecastUnions& unions);
