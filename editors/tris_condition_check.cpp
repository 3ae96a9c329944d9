// The Tris checks as prepare routines and level counters.
#include "editors/tris_condition_check.h"

#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "expand/tris_conditions.h"

bool RunTrisCheck(TrisCheck check, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    // The check compiles straight into the shared tables.
    const TrisCheckResult r = check(data.Record(), TrisConditionTables());
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    state = r.State;
    return r.Accepted;
}

void CountTrisUsage(TrisCheck check, TrisUsageCounter counter, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    // Compiling into a local copy keeps the count from overwriting the tables that RunTrisCheck
    // fills; the check's result is dropped, so its messages are not shown.
    CompiledConditionsTris scratch;
    check(slot.Data->Record(), scratch);
    counter(scratch, usage);
}
