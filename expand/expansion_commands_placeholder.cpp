// Placeholder until the expansion run is built: the fast expansion does nothing.
#include "expand/expansion_commands.h"

void ExpandSystemFast() {}

bool AutoFastExpansionWanted(int)
{
    return false;
}
