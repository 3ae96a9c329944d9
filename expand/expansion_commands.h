// The expansion commands as the command table and the shell call them.
#pragma once

#include "core/game.h"

// Command 155 (and the tool-bar button): prepares and expands the current game's system as its
// expansion settings say, with the progress window, and ends on its final screen.
void ExpandSystem();
// Command 156: the same, writing the column file for this run.
void ExpandAndSaveColumns();
// Command 226: as 156, and the receipt label and lines become blanks at the end.
void ExpandAndSaveColumnsClearLabels();

// The settings dialogs of the current game: expansion (157), reduction (158), condensation (159:
// the Totogol play types, or the Tris ticket types for every other game).
void ExecExpansionSettingsDialog();
void ExecReductionSettingsDialog();
void ExecCondensationSettingsTotogolDialog();
void ExecCondensationSettingsTrisDialog();

// The fast expansion of the current game (Ctrl-F4, command 241, and after condition commands when
// the game's options ask for it): the count and cost on the bottom line, no window, no file.
void ExpandSystemFast();
// Whether the game's expansion settings ask for a fast expansion after every condition command (and
// its expansion is built).
bool AutoFastExpansionWanted(TGame game);

// Command 204: the screen kept at the end of the last expansion, until the next event.
void ShowLastExpansionScreen();
// Command 205: the window "Sviluppi Effettuati" of the current game.
void ShowExpansionsDoneWindow();
