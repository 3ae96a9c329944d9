// The interval conditions of Totogol, ranges typed as "min..max" with a recovery letter each:
// "Intervalli Condizionati", "Somme Ammesse", "Distanza Minima", "Distanza Massima", "Distanza
// Globale", "Somma Percentuali" and "Posizioni". Their records, the checks with their messages, what
// each compiles into the tables of the column tests, and their menu entries.
#pragma once

#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "editors/totogol_editor_parts.h"
#include "expand/totogol_conditions.h"

// Whether the kind is one of these.
bool IsTotogolIntervalKind(TConditionKind kind);

// The limits a bound of the kind must keep: the minimum within Low..High, the maximum within the
// minimum..High. The sums reach 228, the sum of the boxes 25..32.
struct TotogolRangeLimits {
    long Low = 0;
    long High = 0;
};
TotogolRangeLimits TotogolIntervalLimits(TConditionKind kind);

// The check of the kind's record into the tables (only its own fields are written).
TotogolCheck CompileTotogolIntervalKind(TConditionKind kind, std::span<const uint8_t> record,
                                        TotogolCompiledConditions& compiled);

bool PrepareTotogolIntervalKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecTotogolIntervalKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterTotogolIntervalEditors();
