// The hook table of the checks' commands.
#include "check/check_commands.h"

TCheckCommands& CheckCommands()
{
    static TCheckCommands commands;
    return commands;
}
