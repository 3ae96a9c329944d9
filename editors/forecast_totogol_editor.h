// The editor of the Totogol forecast: the dialog "DgPronosticoTotogol" in which the user ticks the
// boxes in play beside the week's matches, run until the forecast is accepted or cancelled, and the
// check that compiles it before every expansion.
#pragma once

#include <cstdint>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/forecast_totogol.h"
#include "core/game.h"

class TConditionData;

constexpr size_t ForecastRecordSizeTotogol = 4;
TForecastTotogolCondition ForecastTotogolFromRecord(std::span<const uint8_t> record);
void ForecastTotogolToRecord(const TForecastTotogolCondition& forecast, std::span<uint8_t> record);

// The check into the forecast tables; fewer than 8 boxes are reported and leave the state 0.
bool PrepareForecastTotogolKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// The menu entry (commands 3208 and 3214).
void ExecForecastTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterForecastTotogolEditor();
