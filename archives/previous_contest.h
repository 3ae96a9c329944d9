// The result of the contest before the weekly data's, as the archives give it: the sign games'
// repetitions condition and the analysis of a run compare the columns with it. The archives fill it
// through ArchiveCommands().LoadPreviousContestResult.
#pragma once

#include "core/sign_columns.h"

// The three sign masks (1, X, 2) of the previous contest's winning column; all zero while none is
// known.
SignMasks& PreviousWinningColumn();

// Whether the column holds a sign on each of the game's first `positions` matches, one sign each:
// only then can the columns be compared with it.
bool PreviousWinningColumnKnown(int positions);
