// The menu marks and menu defaults that the condition framework refreshes: a condition's item shows
// whether it is set and active, set but suspended or not set; the Links and recovery levels have
// items of their own.
#pragma once

#include "conditions/condition_kinds.h"

// Every mark of the current game's menu.
void UpdateConditionMarks();
// The item of one condition kind (the forecast included) of the current game.
void MarkConditionItem(TConditionKind kind);
void MarkRecoveryLevelsItem();
void MarkCrossedRecoveryLevelsItem();
void MarkLinksItem();
void MarkCrossLinksItem();
// The forecast menu opens next on its first item, or on the one after the forecast.
void SetForecastMenuDefaultFirst();
void SetForecastMenuDefaultSecond();
