// What every family's compile does around its own order of kinds: one kind's check run on its data
// object while it is active, and the Links and recovery levels of the game checked after the kinds.
#pragma once

#include "conditions/condition_kinds.h"
#include "core/game.h"

#include <span>

// The kind's prepare routine on its data object when its State is 1 (the forecast's State is the
// game's ForecastState); its result is not used.
void RunConditionPrepare(TGame game, TConditionKind kind);

// After the conditions: the recount, then each Link check whose group the game uses. Their results
// are not tested: a fault is reported and leaves its tables and state as the check left them.
void PrepareLinksInUse(TGame game);

// A family's whole compile when it has nothing of its own between the kinds: the forecast's check,
// then, unless the game's conditions are prepared already, each kind in the family's order, then the
// Links; the game's conditions count as prepared afterwards. Always true: a fault leaves its condition
// as the check left it.
bool PrepareConditionsInOrder(TGame game, TConditionKind forecastKind, std::span<const TConditionKind> order);
