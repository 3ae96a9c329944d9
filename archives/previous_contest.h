// The result of the contest before the weekly data's, as the archives give it: the sign games'
// repetitions condition and the analysis of a run compare the columns with it.
#pragma once

#include "core/sign_columns.h"

// The three sign masks (1, X, 2) of the previous contest's winning column; all zero while none is
// known.
SignMasks& PreviousWinningColumn();

// Finds in the game's archive the contest before the weekly data's and copies its winning column
// into PreviousWinningColumn (Totocalcio, Totip, Totogol).
void LoadPreviousContestResult(int game);
