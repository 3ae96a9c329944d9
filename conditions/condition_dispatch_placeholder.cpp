// Placeholder until the condition dispatchers are built: no condition command is handled yet.
#include "conditions/condition_dispatch.h"

bool HandleConditionCommand(int, uint16_t)
{
    return false;
}
