// The hook table of the slip printing.
#include "slips/slip_commands.h"

TSlipCommands& SlipCommands()
{
    static TSlipCommands commands;
    return commands;
}
