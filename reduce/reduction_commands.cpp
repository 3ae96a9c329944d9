// The hook table of the reduction's commands.
#include "reduce/reduction_commands.h"

TReductionCommands& ReductionCommands()
{
    static TReductionCommands commands;
    return commands;
}
