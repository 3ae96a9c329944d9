// The three operations on a game's condition store, as the start and the end of the program, the
// system commands and the system loader call them.
#pragma once

#include "core/game.h"

// Every State of the game's conditions := 0: its family's slots, its forecast, its Links and
// recovery levels. No data object is touched.
void ClearConditionStates(TGame game);
// Creates the objects that the game's States call for (and the always-present comment, recovery-level
// table and Link table); objects that exist are kept, so a second call after reading States from a
// file adds only the newly set kinds. False when some object could not be had (it is left out and
// its State cleared, so nothing is read into it).
bool CreateConditionObjects(TGame game);
// Disposes every object of the game and frees the family's tables that no other game still uses.
void DisposeConditionObjects(TGame game);
