// The reduction with a guarantee and the condensation as the expansion run calls them: the checks
// before the run, the pass that empties full column buffers, and the passes after the loop that
// reduce or condense the buffered columns and write their result.
#pragma once

#include <cstdint>
#include <functional>

#include "core/column_file.h"
#include "expand/column_buffers.h"
#include "expand/expansion_state.h"

// What a pass works on: the game, the option word of the run, its state and counters, the buffered
// columns, and the column file when the run writes one.
struct TReductionRun {
    int Game = 0;
    uint16_t Options = 0;
    ExpansionRunState* State = nullptr;
    ColumnBuffers* Buffers = nullptr;
    ColumnFileWriter* File = nullptr;
};

// Checks the game's reduction settings and chooses the method (1 coverage passes with tries, 2 one
// first-fit pass; 0 none); false refuses the run after saying why.
bool ValidateReduction(int game, uint16_t& reductionMethod);
// Prepares the condensation of the game; true when the accepted columns are to be condensed after
// the loop.
bool SetupCondensation(int game);

// The pass run when the expanded columns fill their blocks (empty: none, and the full buffers stop
// the run).
std::function<void(ColumnBuffers&)> IntermediatePassFor(const TReductionRun& run);

// After the loop. Each gives true when it wrote its result into the column file (the run's option
// word asks for it); the counters of the state hold the reduced or merged figures.
bool ReduceExpandedColumns(const TReductionRun& run);
bool CondenseExpandedColumns(const TReductionRun& run);
