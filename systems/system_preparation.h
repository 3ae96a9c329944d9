// What a loaded system goes through before it can be expanded: the conversion of the week's
// percentages and the preparation of every condition of the game.
#pragma once

// Converts the game's percentages and prepares all its conditions (the expansion engine and the
// condition editors supply the steps).
void PrepareLoadedSystem(int game);
