// The rows of Enalotto and Lotto in the table of the expansion's families: the same preparation and
// job, but Enalotto reduces with the coverage passes after the loop and Lotto only inside it.
#pragma once

#include "core/game.h"
#include "expand/expansion_family.h"

const TExpansionFamily& NumberGamesFamily(TGame game);
