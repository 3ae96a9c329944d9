// The filter-sequence test of the sign games: each compiled sequence is laid over the column at its
// windows from Start to End (at a fixed step or sliding), the windows that satisfy its pattern are
// counted (for the equal and symmetric kinds, the equal or mirrored windows), and the count with
// the run of satisfying windows is judged and counted on the sequence's Link.
#pragma once

#include <cstdint>

#include "expand/filter_list_records_1x2.h"
#include "expand/sign_conditions.h"

struct SequenceWalk1X2 {
    uint8_t Count = 0;
    uint8_t Run = 0;
};

// The count and the run of one sequence on a column. The two cells of a symmetric sequence are
// exchanged wherever the sequence's Start puts them.
SequenceWalk1X2 WalkSequenceFilter1X2(const SequenceFilterRecord1X2& r, const SignMasks& column);

bool TestSequenceFilters1X2(ColumnTestContext& ctx);
