// Placeholder until the condition store gives its States: every condition reads as not set.
#include "conditions/condition_mark_states.h"

uint16_t ConditionSlotState(int, std::string_view)
{
    return 0;
}

uint16_t CrossedRecoveryLevelStateOf(int)
{
    return 0;
}

uint16_t CrossLinkStateOf(int)
{
    return 0;
}

bool SystemHasComment(int)
{
    return false;
}
