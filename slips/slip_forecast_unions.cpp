// The unions of a slip's columns.
#include "slips/slip_forecast_unions.h"

#include <algorithm>

#include "core/column_work.h"
#include "core/game_tables.h"
#include "core/sign_columns.h"
#include "core/totogol_boxes.h"

// Folds the column in the current-column work area into a slip's running unions, by signs, boxes
// or numbers; marks are only added, so one call per column gathers the slip, and a new slip must
// start from a zeroed TSlipForecastUnions.
void AccumulateColumnSigns1X2(TSlipForecastUnions& unions, TGame game)
{
    const PositionBytes signs = UnpackSignPlanes(ColumnWork().WorkColumnMasks);
    const int positions = std::min<int>(GameFacts(game).Positions, MaxSignPositions);
    for (int p = 0; p < positions; ++p)
        unions.SlipForecastSigns[size_t(p)] |= signs[size_t(p)];
}

void AccumulateColumnBoxesTotogol(TSlipForecastUnions& unions)
{
    // A position outside 1..32 would write outside the array; box 32 lands in element 31.
    for (uint8_t box : BitsToPositions32(ColumnWork().WorkColumnMasks))
        if (box >= 1 && box <= 32)
            unions.SlipForecastBoxes[size_t(box - 1)] = 1;
}

void AccumulateColumnNumbersLottoEnalotto(TSlipForecastUnions& unions)
{
    const NumberSetWords& words = ColumnWork().NumberWords;
    for (size_t j = 0; j < words.size(); ++j)
        unions.SlipForecastNumbers[j] |= words[j];
}
