// The hook table of the desk gadgets.
#include "gadgets/gadget_commands.h"

TGadgetCommands& GadgetCommands()
{
    static TGadgetCommands commands;
    return commands;
}
