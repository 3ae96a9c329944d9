// The recount of the current game's Links and recovery levels over its active conditions, as the game
// switch and the clearing of a system ask for it.
#pragma once

void CountLinks();
