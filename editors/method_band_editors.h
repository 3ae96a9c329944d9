// The paged band editors: the Futuro and Section bands ("DgGrupCondFut", "DgGrupCondSec") and the
// Totip match pairs ("DgAccoppiate"), one band a page with its lists of cells, its presences and
// recovery levels, the panes of the methods and the page indicator. Cancel gives back the bands as
// they were when the editor opened, the pages stored by paging included.
#pragma once

#include <cstdint>
#include <functional>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "ui/hook.h"

class TConditionData;

void ExecFuturoGroupsDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecSectionGroupsDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecMatchPairsTotipDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// What the editors need of the systems floor: the week's percentages converted into the tables the
// rankings read.
struct TBandEditorHooks {
    THook<void(TGame game)> ConvertWeeklyPercentages{"BandEditors.ConvertWeeklyPercentages", THookUnfilled::Quiet};
};
TBandEditorHooks& BandEditorHooks();
