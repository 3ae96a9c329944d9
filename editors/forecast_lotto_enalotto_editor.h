// The forecast editor of Enalotto and Lotto ("DgPronosticoEnalotto", "DgPronosticoLotto"): the
// kind's check, which compiles the forecast tables, and the dialog run until the check accepts.
#pragma once

#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TConditionData;

// The check of the kind's record: the number texts cut as the check reads them, the tables of the
// last check rewritten (also when it refuses), its messages shown; the State stays 1.
bool PrepareForecastLottoEnalottoKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecForecastLottoEnalottoDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterForecastLottoEnalottoEditor();
