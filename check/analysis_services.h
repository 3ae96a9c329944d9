// The analysis of an expansion as the engine feeds it: the counters of the current run are cleared
// at its start, every accepted column is counted into them, and the guaranteed wins of a reduced
// set are shown at the end.
#pragma once

#include "check/check_commands.h"

#include <cstdint>

#include "core/sign_columns.h"

// Clears the game's analysis counters and guaranteed-win tables for a new run.
void ResetAnalysisCounters(int game);
// Counts an accepted Totocalcio or Totip column into the distributions of the run.
void CollectAnalysis1X2(const SignMasks& column);
// The window "Vincite Garantite Ridotto" from the guaranteed-win tables.
// ShowGuaranteedWins: check/check_commands.h.
