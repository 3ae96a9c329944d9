// The check of the Totogol forecast and its tables.
#include "core/forecast_totogol.h"

#include "core/count_tables.h"

// Turns the ticked boxes into an ascending list and looks up the column count for it. The caller's
// tables are rewritten even when the forecast is refused.
const char* const TotogolForecastTooSmallMessage = "Pronostico insufficiente: hai messo in gioco meno di 8 partite !";

ForecastTablesTotogol& TotogolForecastTables()
{
    static ForecastTablesTotogol tables;
    return tables;
}

ForecastTotogolResult PrepareForecastTotogol(const TForecastTotogolCondition& forecast, ForecastTablesTotogol& tables)
{
    // Clearing first restarts the list at entry 0 and leaves a refused forecast with a column
    // count of 0.
    tables = ForecastTablesTotogol{};
    const uint32_t boxes = uint32_t(forecast.Boxes1To16) | (uint32_t(forecast.Boxes17To32) << 16);
    for (int b = 1; b <= 32; ++b)
        if (boxes & (uint32_t(1) << (b - 1)))
            tables.TotogolMatches[size_t(tables.TotogolMatchCount++)] = uint8_t(b);
    ForecastTotogolResult result;
    if (tables.TotogolMatchCount < 8) {
        result.Message = EngineMessage{MessageErrorOk, TotogolForecastTooSmallMessage};
        return result;
    }
    // Entry 0 stands for 8 boxes, so 10 boxes read entry 2.
    tables.ForecastColumnCount = TotogolColumnCounts[size_t(tables.TotogolMatchCount - 8)];
    result.Accepted = true;
    result.ForecastState = 1;
    return result;
}
