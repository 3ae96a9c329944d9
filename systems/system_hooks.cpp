// The hook table of the systems subsystem.
#include "systems/system_hooks.h"

TSystemHooks& SystemHooks()
{
    static TSystemHooks hooks;
    return hooks;
}
