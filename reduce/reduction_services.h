// The reduction with a guarantee and the condensation as the expansion run reaches them: the checks
// before the run, the pass that empties full column buffers, the passes after the loop that reduce or
// condense the buffered columns and write their result, and the view of that result. The run calls
// them through its hook table (expand/expansion_hooks.h), which the application fills at start with
// these routines; their meaning is told there. Totocalcio, Totip and Totogol are reduced and
// condensed here; the other games plug in their own passes with their loops, and until then a
// request for them is answered "Funzione non attiva in questa versione".
#pragma once

#include <cstdint>
#include <functional>

#include "core/game.h"
#include "expand/expansion_hooks.h"

// Also starts the reduction state of the run and clears the guaranteed-win tables.
bool ValidateReduction(TGame game, TRunOptions& options, uint16_t& reductionMethod);
bool SetupCondensation(TGame game, TRunOptions& options);
std::function<void(ColumnBuffers&)> IntermediatePassFor(const TReductionRun& run);
bool ReduceExpandedColumns(const TReductionRun& run);
bool CondenseExpandedColumns(const TReductionRun& run);
void ViewResultColumns(const TReductionRun& run);
