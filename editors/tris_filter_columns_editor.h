// The Tris filter columns: the list of 176-byte nodes (per horse its places, the allowed presences
// and runs with their recovery levels, the Link and the value), the check that compiles the used
// nodes into 111-byte records, and the menu entry.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/filter_column_node_tris.h"
#include "core/engine_messages.h"
#include "core/game.h"

class TConditionData;
class TFilterColumnsTrisDialog;
class TFilterNodeList;
class TableMemory;
struct CompiledConditionsTris;

// A new list: one node, Link "0", value "1".
std::unique_ptr<TConditionData> MakeFilterColumnsTris(TConditionKind kind);

struct FilterColumnsCheckTris {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    std::vector<EngineMessage> Messages;
};

// Compiles the list into out.FilterColumns and the store's blocks of the kind (500 records to a
// block of 55,500 bytes; a block that memory refuses stops the compile with a message), takes the
// empty node after each node out of the list, and sets the list's LinksCompiled.
FilterColumnsCheckTris CompileFilterColumnsTris(TFilterNodeList& list, CompiledConditionsTris& out,
                                                TableMemory& memory);

bool PrepareFilterColumnsTris(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// "DgVaiCol": the number of the column to show, 0 on Cancel.
int ExecGoToColumnTrisDialog();
// The window's edit menu: copy, copy the horses only, move, delete a block, insert, change the
// points of a block, save a block as a filter-list or ticket file, load one.
void EditFilterColumnsTris(TFilterColumnsTrisDialog& dialog);
// The menu entry: the window over the list until its check accepts, or the user leaves it (asked
// first when something was changed).
void ExecFilterColumnsTrisDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterTrisFilterColumnsEditor();
