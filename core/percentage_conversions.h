// The conversions of the weekly percentages of Totogol, Tris and the number games into the tables of
// the conditions; each sets the game's flags of percentages present (the game switch calls them).
#pragma once

#include "core/game.h"

void ConvertPercentagesTotogol();
void ConvertTechnicalPercentagesTris();
// For Enalotto or Lotto; nothing for another game.
void ConvertTechnicalPercentagesLottoEnalotto(TGame game);
