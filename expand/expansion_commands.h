// The expansion commands as the command table and the shell call them.
#pragma once

// The fast expansion of the current game (Ctrl-F4, command 241, and after condition commands when
// the game's options ask for it).
void ExpandSystemFast();

// Whether the game's expansion settings ask for a fast expansion after every condition command.
bool AutoFastExpansionWanted(int game);
