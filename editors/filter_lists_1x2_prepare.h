// The check and compile of the sign games' four filter lists (filter columns, filter sequences,
// points columns, weight columns): every node in use is checked, the first fault reported, and the
// nodes compiled into the records the column tests read; empty nodes after another are dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"

class TConditionData;
class TFilterNodeList;
class TableMemory;
struct TCompiledFilterLists1X2;

// At most 20 blocks of 500 compiled records: the elements of one list that can be in use.
constexpr int FilterListRecordsMax1X2 = 10000;

struct FilterListCheck1X2 {
    bool Accepted = true;
    uint16_t State = ConditionActive;  // ConditionNotSet: nothing compiled; ConditionSuspended: refused
    std::vector<EngineMessage> Messages;
};

// Compiles the list of the kind into out (its vector of the kind is rewritten, the generation
// moves on) and into the kind's record blocks of the condition store.
FilterListCheck1X2 CompileFilterList1X2(TConditionKind kind, TGame game, TFilterNodeList& list,
                                        TCompiledFilterLists1X2& out, TableMemory& memory);

// The kind's prepare routine: the messages shown one by one, the state set.
bool PrepareFilterList1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The kinds' prepare, count and list maker into their hooks, and the tests into the tables.
void RegisterFilterLists1X2Prepare();
