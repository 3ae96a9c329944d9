// The Tris forecast editor ("DgPronosticoTris"): the 30 sign fields of its record, the check that
// compiles them into the placing lists, and the menu entry.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "core/forecast_tris.h"
#include "core/game.h"

class TConditionData;

constexpr size_t ForecastRecordSizeTris = 120;  // 30 x string[3]

std::array<std::string, TrisHorses> HorseSignsFromRecord(std::span<const uint8_t> record);
void HorseSignsToRecord(const std::array<std::string, TrisHorses>& signs, std::span<uint8_t> record);

// The forecast's check: its messages shown, the placing lists compiled into TrisForecastTables, the
// game's ForecastState (state) 1 when accepted, else 0.
bool PrepareForecastTris(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecForecastTrisDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterForecastTrisEditor();
