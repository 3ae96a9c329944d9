// The settings dialogs of the games, the print formats, the desktop and the program options, as the
// command table opens them.
#pragma once

// The game's shop number, prices and directories, then its derived prices.
void ExecGameSettingsDialog(int game);
void ExecFormatSettingsDialog();
void ExecFormatSettingsTotogolDialog();
// The desktop options, applied when the dialog ends.
void ExecDesktopSettingsDialog();
void ExecUserOptionsDialog();
