// The hook tables of the conditions: the menu marks, the analysis windows and the Tris dialog parts.
#include "conditions/condition_mark_hooks.h"

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_window_services.h"

TConditionMarkHooks& ConditionMarks()
{
    static TConditionMarkHooks hooks;
    return hooks;
}

TConditionWindowHooks& ConditionWindows()
{
    static TConditionWindowHooks hooks;
    return hooks;
}

TTrisDialogPartHooks& TrisDialogParts()
{
    static TTrisDialogPartHooks hooks;
    return hooks;
}
