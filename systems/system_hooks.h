// What the systems subsystem asks of the floors above it: the file-name indicator at the top right of
// the screen, the desk's own settings kept in the configuration file (the screen saver and the memory
// view of the top line), the preparation of a loaded system's conditions, and the scrutiny of the
// weekly-data dialog's button. A hook table
// that the application fills at start; without an application nothing is shown or kept.
#pragma once

#include <string>

#include "core/game.h"
#include "ui/hook.h"

struct TConfigSettings;

struct TSystemHooks {
    // Redraws the indicator after the system was created, loaded or saved under a new name.
    THook<void()> RefreshFileNameIndicator{"SystemHooks.RefreshFileNameIndicator", THookUnfilled::Quiet};
    // The screen saver's delay, lines and kind into the configuration record, and back.
    THook<void(TConfigSettings& settings)> CaptureDeskSettings{"SystemHooks.CaptureDeskSettings", THookUnfilled::Quiet};
    THook<void(const TConfigSettings& settings)> ApplyDeskSettings{"SystemHooks.ApplyDeskSettings",
                                                                   THookUnfilled::Quiet};
    // The memory view of the top line follows a screen mode changed by the configuration.
    THook<void()> PlaceHeapView{"SystemHooks.PlaceHeapView", THookUnfilled::Quiet};
    // The screen font the configuration asks for ("AMB.V16"), through the desk layer.
    THook<void(const std::string& fileName)> LoadScreenFont{"SystemHooks.LoadScreenFont", THookUnfilled::Quiet};
    // Every condition of the game checked and compiled as the expansion will read it, a fault reported
    // and its condition suspended; false when the preparation could not be completed.
    THook<bool(TGame game)> PrepareAllConditions{"SystemHooks.PrepareAllConditions", THookUnfilled::Quiet};
    // The Futuro and Section rankings of a loaded system, from the percentages it brought.
    THook<void()> ComputeMethodRankings{"SystemHooks.ComputeMethodRankings", THookUnfilled::Quiet};
    // The saved systems and the ready-made column files against the result typed so far (the
    // weekly-data dialog's "SpogCo~n~c").
    THook<void()> ScrutinizeContest{"SystemHooks.ScrutinizeContest"};
};

TSystemHooks& SystemHooks();
