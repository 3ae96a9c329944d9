// The menu marks and menu defaults that the condition framework refreshes: a condition's item shows
// whether it is set and active, set but suspended or not set; the Links, the recovery levels and the
// comment have items of their own. The marks live in the application's menus, so this is a hook table
// that the application fills at start; without it (no menus) nothing is marked.
#pragma once

#include "conditions/condition_kinds.h"
#include "ui/hook.h"

struct TConditionMarkHooks {
    // Every mark of the current game's menu.
    THook<void()> UpdateConditionMarks{"ConditionMarks.UpdateConditionMarks", THookUnfilled::Quiet};
    // The item of one condition kind (the forecast included) of the current game.
    THook<void(TConditionKind kind)> MarkConditionItem{"ConditionMarks.MarkConditionItem", THookUnfilled::Quiet};
    THook<void()> MarkRecoveryLevelsItem{"ConditionMarks.MarkRecoveryLevelsItem", THookUnfilled::Quiet};
    THook<void()> MarkCrossedRecoveryLevelsItem{"ConditionMarks.MarkCrossedRecoveryLevelsItem", THookUnfilled::Quiet};
    THook<void()> MarkLinksItem{"ConditionMarks.MarkLinksItem", THookUnfilled::Quiet};
    THook<void()> MarkCrossLinksItem{"ConditionMarks.MarkCrossLinksItem", THookUnfilled::Quiet};
    // √ while the system carries a comment.
    THook<void()> MarkCommentItem{"ConditionMarks.MarkCommentItem", THookUnfilled::Quiet};
    // The forecast menu opens next on its first item, or on the one after the forecast.
    THook<void()> SetForecastMenuDefaultFirst{"ConditionMarks.SetForecastMenuDefaultFirst", THookUnfilled::Quiet};
    THook<void()> SetForecastMenuDefaultSecond{"ConditionMarks.SetForecastMenuDefaultSecond", THookUnfilled::Quiet};
};

TConditionMarkHooks& ConditionMarks();
