// Placeholder until the expansion engine prepares the conditions of a game: a loaded system stays
// unprepared, and the expansion prepares it before it runs.
#include "systems/system_preparation.h"

void PrepareLoadedSystem(int) {}
