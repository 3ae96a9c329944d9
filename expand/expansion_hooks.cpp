// The hook table of the expansion run.
#include "expand/expansion_hooks.h"

TExpansionHooks& ExpansionHooks()
{
    static TExpansionHooks hooks;
    return hooks;
}
