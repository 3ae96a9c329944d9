// The reduction with a guarantee and the condensation as the expansion run reaches them: the checks
// before the run, the pass that empties full column buffers, and the passes after the loop that
// reduce or condense the buffered columns and write their result. The run calls them through its hook
// table (expand/expansion_hooks.h), which the application fills at start with these routines once
// they are built; their meaning is told there.
#pragma once

#include <cstdint>
#include <functional>

#include "core/game.h"
#include "expand/expansion_hooks.h"

bool ValidateReduction(TGame game, uint16_t& reductionMethod);
bool SetupCondensation(TGame game);
std::function<void(ColumnBuffers&)> IntermediatePassFor(const TReductionRun& run);
bool ReduceExpandedColumns(const TReductionRun& run);
bool CondenseExpandedColumns(const TReductionRun& run);
