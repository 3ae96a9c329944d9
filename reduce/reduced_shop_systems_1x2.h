// The reduced shop systems of Totocalcio and Totip: the matrices of a group's triples and doubles, and
// each drawn system played through the chosen one with its signs in the order they were drawn.
#pragma once

#include <string>

#include "reduce/immediate_reduced_signs.h"
#include "reduce/reduced_shop_systems.h"

// The drawn system as a forecast the matrix covers: its single-sign matches played as they are, its
// doubles and then its triples (each in match order) the places of the matrix, with their signs in
// the order drawn.
TForecastAnalysis1X2 DrawnSystemForecast1X2(const TDrawnBankSystem& system, int positions);
// The game's part of a run on the forecast.
TReducedBankGame ReducedBankParts1X2(TGame game, const TBankForecast& forecast, const std::string& matricesDir,
                                     int64_t costPerColumn);

// Commands 219 and 220 for Totocalcio and Totip.
void RunReducedBankSystems1X2(bool conditioned);
