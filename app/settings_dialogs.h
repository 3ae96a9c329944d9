// The settings dialogs of the games, the print formats, the desktop and the program options, and the
// summary of the current system, as the command table opens them: a hook table, filled at start with
// their routines as they are built.
#pragma once

#include <string>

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

struct TGameSettingsRecord;

// The routines the table is filled with.
// The game's settings record in "DgPersonGioco"; after OK the cost and the price are derived from
// the texts again and the directories that are missing are made. A cost or a price typed that would
// count as 0 is told and the dialog comes back with it.
void ExecGameSettingsDialog(TGame game);
// Why a typed cost or price cannot be taken (code page 437), or nothing.
std::string GameSettingsProblem(const TGameSettingsRecord& settings);
// The print formats, "DgPersonFormati" (1088 bytes) and "DgPersonFormatiTotogol" (272 bytes): kept by
// the configuration file, read by nothing else.
void ExecFormatSettingsDialog();
void ExecFormatSettingsTotogolDialog();
// "DgSfondo" on the desktop options, which are applied whatever button ended it.
void ExecDesktopSettingsDialog();
// "DgPersOpzioni" on the program's option word.
void ExecUserOptionsDialog();

// The program's option bits beyond the three that the loading and the saving of systems read: the
// saver's tunes ring the terminal's bell (without it they stay silent).
constexpr uint16_t UserOptionTunesOnBell = 0x0008;
