// What a loaded system goes through before it can be expanded: the conversion of the week's
// percentages and the preparation of every condition of the game, so that a faulty condition is
// reported at once (and suspended) rather than at the next expansion.
#pragma once

#include "core/game.h"

// Converts the game's percentages and prepares all its conditions (the expansion gives the
// preparation of each family through the systems' hooks; a family not built yet prepares nothing).
void PrepareLoadedSystem(TGame game);
