// The window "Vincite Garantite Ridotto": what a reduced system guarantees, one line for each
// combination of top-category counts that some developed column gives, highest first.
#pragma once

#include "check/distribution_windows.h"
#include "core/game.h"
#include "reduce/guaranteed_wins.h"

// The window of the game over the tables (Enalotto has its heads and no lines).
TDistributionListWindow GuaranteedWinsWindow(TGame game, const TGuaranteedWins& wins);

// Command 198 and the end of a reduced, analysed run: the window of the current game.
void ShowGuaranteedWins();
