// Giving the framework the Totogol editors.
#include "editors/totogol_editors.h"

#include "conditions/condition_hooks.h"
#include "conditions/filter_columns_totogol_window.h"
#include "editors/forecast_totogol_editor.h"
#include "editors/totogol_choice_conditions_editor.h"
#include "editors/totogol_interval_conditions_editor.h"
#include "editors/totogol_row_conditions_editor.h"
#include "editors/totogol_summary_editor.h"

// Fills the framework's hooks group by group, then sets the Totogol summary dialog. It must run
// before a condition dialog opens, because RunTotogolConditionDialog looks up the forecast's
// Prepare hook there.
void RegisterTotogolEditors()
{
    RegisterForecastTotogolEditor();
    RegisterTotogolRowEditors();
    RegisterTotogolIntervalEditors();
    RegisterTotogolChoiceEditors();
    RegisterFilterColumnsTotogol();
    ConditionSummaryEditor(TConditionFamily::Totogol) = ExecConditionSummaryTotogolDialog;
}
