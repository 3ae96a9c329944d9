// The row of Totocalcio and Totip in the table of the expansion's families.
#pragma once

#include "core/game.h"
#include "core/sign_columns.h"
#include "expand/expansion_family.h"

const TExpansionFamily& SignGamesFamily();

// The cost of a Totip system counts every pair of the Corsa+ races played: 3 races 3 times, 4 races 6
// times and so on up to 8 races 28 times; any other count leaves the cost as it is.
uint32_t CorsaPlusCost(uint32_t cost, uint16_t races);

// The messages after an analysed run: per match, the forecast signs that no accepted column carries
// (carried: the masks of signs 1, X and 2 that the accepted columns hold).
void ReportLostSigns1X2(TGame game, const SignMasks& carried);
