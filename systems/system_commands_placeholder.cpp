// Placeholder until the system files are built: there is nothing to save yet.
#include "systems/system_commands.h"

bool SaveBetSystem(int)
{
    return true;
}
