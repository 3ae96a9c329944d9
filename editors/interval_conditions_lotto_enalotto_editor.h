// The range conditions of Enalotto and Lotto ("Intervalli Condizionati", "Somme Ammesse", "Distanza
// Minima", "Distanza Massima", "Distanza Globale", "Somma Percentuali") and the positions of Enalotto
// ("Posizioni"): ranges typed "min..max" with a recovery letter, each bad limit reported, compiled
// into the range tables of the number games' tests.
#pragma once

#include <cstdint>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/forecast_lotto_enalotto.h"
#include "editors/number_condition_editing.h"
#include "expand/number_games_conditions.h"

// feasible: the sums a column of the game's forecast reaches ("Somme Ammesse"), or null without a
// checked forecast (then 0..900).
NumberKindResult CompileRangeConditionLottoEnalotto(TConditionKind kind, std::span<uint8_t> record,
                                                         LottoEnalottoCompiledConditions& tables,
                                                         const FeasibleRangesLottoEnalottoRecord* feasible);

bool IsRangeConditionLottoEnalotto(TConditionKind kind);

void RegisterIntervalConditionsLottoEnalottoEditors();
