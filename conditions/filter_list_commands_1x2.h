// The block commands of the sign games' filter lists (filter columns, sequences, points and weight
// columns) on the list and the editor's position: insert, delete a block, copy or move a block,
// change the points of a block, and fill a weight column's rows from the weekly percentages. Each
// gives the messages to show in order; a refused command changes nothing.
//
// A copy reads its whole block before it writes, and a move takes its block out and puts it back
// in before the target element, so that no element is overwritten or lost on the way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/filter_columns_totogol.h"
#include "conditions/filter_node_list.h"
#include "core/game.h"

class TableMemory;

// The words of a kind's messages.
struct TFilterListWords1X2 {
    const char* DeleteInterval;
    const char* BlockInterval;
    const char* TargetPastEnd;
    const char* MemoryToAdd;
    const char* ChangeInterval;
    const char* SaveInterval;
    const char* LoadStart;
    const char* MemoryToLoad;
    const char* MemoryForNew;  // the window's "+"
};
const TFilterListWords1X2& FilterListWords1X2(TConditionKind kind);

// The slots of the kind's window: 8, or 4 for the weight columns.
int FilterListSlots1X2(TConditionKind kind);

// A new default element at k: the position moves to k first (an empty last element left behind
// goes), a k past the count inserts before the current element. Nothing when k is 0 or the list has
// one element.
TFilterBlockResult InsertFilterElement1X2(TConditionKind kind, TGame game, TFilterNodeList& list, int& position, int k,
                                          TableMemory& memory);
// Removes first..last, the position following its element or the one taking its place.
void DeleteFilterBlock1X2(TFilterNodeList& list, int& position, int first, int last);
// The delete command's checks, then the block removed.
TFilterBlockResult DeleteFilterElements1X2(TConditionKind kind, TFilterNodeList& list, int& position, int first,
                                           int last);
// Copy (whole elements or their cells only) or move first..last to target (count + 1 appends).
TFilterBlockResult CopyOrMoveFilterElements1X2(TConditionKind kind, TGame game, TFilterNodeList& list, int& position,
                                               int first, int last, int target, bool move, bool whole,
                                               TableMemory& memory);
// Every data field but the cells (and the sequence's step, start and end) from the change-points
// record into first..last. The record: text 4 first, text 4 last, then the kind's fields.
TFilterBlockResult ChangeFilterPoints1X2(TConditionKind kind, TFilterNodeList& list, int first, int last,
                                         std::span<const uint8_t> record);
// The size of the change-points record of the kind (95, 74, 74, 31 bytes).
size_t ChangePointsRecordBytes1X2(TConditionKind kind);
// The rows of a weight column from the weekly percentages (technical, or played), "tt xx dd".
void FillWeightRows1X2(TGame game, bool technical, std::span<uint8_t> node);

// The display's first element once the position is set: the position in the last slot at most.
int FirstShownFor1X2(TConditionKind kind, int position);
