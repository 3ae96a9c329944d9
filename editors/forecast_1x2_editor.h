// The editor of the sign games' forecast: the dialog in which the user types the signs of each row
// ("DgPronosticoToto", "DgPronosticoTotip"), run until the forecast is accepted or cancelled, and
// the check that compiles the forecast before every expansion.
#pragma once

#include <cstdint>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/forecast_1x2.h"
#include "core/game.h"

class TConditionData;

// The 52-byte record of the forecast object (13 rows of string[3]) and the row texts.
constexpr size_t ForecastRecordSize1X2 = 52;
TForecast1X2Condition ForecastFromRecord(std::span<const uint8_t> record);
void ForecastToRecord(const TForecast1X2Condition& forecast, std::span<uint8_t> record);

// The check of the game's forecast object into the program's tables; a refusal is reported and
// leaves the state 0. The game's Corsa+ choice and the previous contest's result take part.
bool PrepareForecast1X2Kind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The menu entry of the forecast (commands 3205 and 3213): the dialog with the contest's rows, until
// the check accepts what was typed or the user cancels (which keeps the texts and the state).
void ExecForecast1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives the forecast kind its editor and its check.
void RegisterForecast1X2Editor();
