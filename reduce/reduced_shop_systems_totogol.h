// The reduced shop systems of Totogol: the "RT" matrices of a group's boxes with no fixed box, and each
// drawn system played through the chosen one, place i of a row standing for the i-th box drawn.
#pragma once

#include <string>

#include "reduce/reduced_shop_systems.h"

// "RT" + the boxes in two digits + "0*.MAT", numbered in name order, at most 18:
// n + ")Garanzia " + winning columns + " \"" + points + "\"    : " + the cost + " Lire".
TFittingMatrixList ListReducedBankMatricesTotogol(const std::string& matricesDir, int boxes, int64_t costPerColumn);
TReducedBankGame ReducedBankPartsTotogol(const TBankForecast& forecast, const std::string& matricesDir,
                                         int64_t costPerColumn);

// Commands 219 and 220 for Totogol.
void RunReducedBankSystemsTotogol(bool conditioned);
