// The filter columns of Enalotto and Lotto ("Colonne Filtro"): the check that compiles the game's
// list into the 118-byte records of the filter-column test, and the menu entry that runs the list's
// window until the check accepts or the user gives up the changes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "editors/number_condition_editing.h"

class TFilterNodeList;
class TableMemory;
struct TCompiledRecordBlocks;

// The list's columns with numbers compiled in order into the blocks (500 records a block, a block
// that memory refuses reported), an empty column after each one taken out of the list; the numbers
// must be among forecast, the presences and runs at most the column's numbers and columnSize.
NumberKindResult CompileFilterColumnsLottoEnalotto(TFilterNodeList& list, std::span<const uint8_t> forecast,
                                                           int columnSize, TCompiledRecordBlocks& blocks,
                                                           TableMemory& memory);

extern const char* const FilterBlockMemoryMessage;
extern const char* const DiscardChangesMessage;

void RegisterFilterColumnsLottoEnalottoEditor();
