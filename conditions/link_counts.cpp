// The Link and recovery-level counters, and the state of the method groups that the idle rules read.
#include "conditions/link_counts.h"

#include "conditions/condition_store.h"

TLinkCounts& LinkCounts()
{
    static TLinkCounts counts;
    return counts;
}

bool FuturoGroupsActive()
{
    return KindState(TGame::Totocalcio, TConditionKind::FuturoGroups) == ConditionActive;
}

bool SectionGroupsActive()
{
    return KindState(TGame::Totocalcio, TConditionKind::SectionGroups) == ConditionActive;
}
