// The reduced shop systems of Lotto and Enalotto: the "RL" and "RE" matrices of a group's numbers,
// chosen on the radio chooser, and each drawn set of numbers played through the chosen one, place i of
// a row standing for the i-th number drawn.
#pragma once

#include <string>
#include <vector>

#include "reduce/reduced_shop_systems.h"

// Enalotto: "RE" + the numbers in two digits + "*.MAT", at most 18, each "Garanzia di " + G + " \"" +
// place 7 + "\" all'uscita di " + place 8 + " numeri con " + place 5 + " fisse : - L. " + the cost;
// after narrows the names past the two digits (the crosswords take only the matrices without fixed numbers, "0").
TFittingMatrixList ListReducedBankMatricesEnalotto(const std::string& matricesDir, int numbers, int64_t costPerColumn,
                                                   const std::string& after = "");
// The receipt's lines 2 onwards of a system played through an "RE" matrix of that list line.
std::vector<std::string> ReducedEnalottoReceipt(const std::string& listLine);
TReducedBankGame ReducedBankPartsNumbers(TGame game, const TBankForecast& forecast, const std::string& matricesDir,
                                         int64_t costPerColumn);

// Commands 219 and 220 for Lotto and Enalotto.
void RunReducedBankSystemsLotto(bool conditioned);
void RunReducedBankSystemsEnalotto(bool conditioned);
