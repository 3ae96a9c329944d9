// The settings dialogs of the games, the print formats, the desktop and the program options, and the
// summary of the current system, as the command table opens them: a hook table, filled at start with
// their routines as they are built.
#pragma once

#include "core/game.h"
#include "ui/hook.h"

struct TSettingsDialogs {
    // The game's shop number, prices and directories, then its derived prices.
    THook<void(TGame game)> ExecGameSettingsDialog{"SettingsDialogs.ExecGameSettingsDialog"};
    THook<void()> ExecFormatSettingsDialog{"SettingsDialogs.ExecFormatSettingsDialog"};
    THook<void()> ExecFormatSettingsTotogolDialog{"SettingsDialogs.ExecFormatSettingsTotogolDialog"};
    // The desktop options, applied when the dialog ends.
    THook<void()> ExecDesktopSettingsDialog{"SettingsDialogs.ExecDesktopSettingsDialog"};
    THook<void()> ExecUserOptionsDialog{"SettingsDialogs.ExecUserOptionsDialog"};
    // The summary of the current system in a read-only text window (command 154).
    THook<void()> ShowSystemSummary{"SettingsDialogs.ShowSystemSummary"};
};

TSettingsDialogs& SettingsDialogs();
