// The forecast of Totogol: the boxes in play that the user ticks (two 16-bit words), their check, and
// the tables compiled from them (the boxes in play ascending, their number and the column count).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/engine_messages.h"

// The dialog's data record: bit i of the first word is box i+1, of the second box i+17.
struct TForecastTotogolCondition {
    uint16_t Boxes1To16 = 0;
    uint16_t Boxes17To32 = 0;
};

struct ForecastTablesTotogol {
    int TotogolMatchCount = 0;
    std::array<uint8_t, 32> TotogolMatches{};  // the first TotogolMatchCount entries, ascending
    int32_t ForecastColumnCount = 0;           // C(TotogolMatchCount, 8)
};

// The compiled forecast of the last check.
ForecastTablesTotogol& TotogolForecastTables();

extern const char* const TotogolForecastTooSmallMessage;

// The check: the boxes in play listed into the tables; fewer than 8 refuse the forecast with the
// message (the tables still list what is in play). ForecastState is 1 when accepted, else 0.
struct ForecastTotogolResult {
    bool Accepted = false;
    uint16_t ForecastState = 0;
    std::optional<EngineMessage> Message;
};
ForecastTotogolResult PrepareForecastTotogol(const TForecastTotogolCondition& forecast, ForecastTablesTotogol& tables);
