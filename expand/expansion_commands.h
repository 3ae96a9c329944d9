// The expansion commands as the command table and the shell call them.
#pragma once

// Prepares and expands the current game's system by its expansion settings (command 155).
void ExpandSystem();
// The fast expansion of the current game (Ctrl-F4, command 241, and after condition commands when
// the game's options ask for it).
void ExpandSystemFast();
// The expansion with the column file written for this run (156), and also clearing the receipt
// labels at the end (226).
void ExpandAndSaveColumns();
void ExpandAndSaveColumnsClearLabels();

// The settings dialogs of the current game: expansion (157), reduction (158), condensation (159:
// the Totogol play types, or the Tris ticket types for every other game).
void ExecExpansionSettingsDialog();
void ExecReductionSettingsDialog();
void ExecCondensationSettingsTotogolDialog();
void ExecCondensationSettingsTrisDialog();

// The text screen saved at the end of the last expansion (204), and the window of the expansions
// done (205).
void ShowLastExpansionScreen();
void ShowExpansionsDoneWindow();

// Whether the game's expansion settings ask for a fast expansion after every condition command.
bool AutoFastExpansionWanted(int game);
