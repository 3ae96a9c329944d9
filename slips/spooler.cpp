// The spooler's state and its hook table.
#include "slips/spooler.h"

TSpoolerState& SpoolerState()
{
    static TSpoolerState state;
    return state;
}

TSpoolerHooks& Spooler()
{
    static TSpoolerHooks hooks;
    return hooks;
}
