// The one list of the condition editors' registrations.
#include "editors/condition_editors.h"

#include "editors/bvs_conditions_1x2_editor.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/filter_lists_1x2_editor.h"
#include "editors/forecast_1x2_editor.h"
#include "editors/method_editors.h"
#include "editors/number_games_editors.h"
#include "editors/payout_conditions_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "editors/row_conditions_1x2_editor.h"
#include "editors/sequence_conditions_1x2_editor.h"
#include "editors/sum_conditions_1x2_editor.h"
#include "editors/totogol_editors.h"
#include "editors/tris_editors.h"

// Runs the registration routines of the editors one after another. Nothing passes between the
// calls: their effect lies in shared tables, as with the CPD formula, whose routine stores its
// editor, check and usage counter in the hooks of its kind. An editor whose routine is not called
// here gets no hooks from this function.
void RegisterConditionEditors()
{
    RegisterForecast1X2Editor();
    RegisterPresences1X2Editor();
    RegisterTrisEditors();
    RegisterCPDFormula1X2Editor();
    RegisterRowConditions1X2Editors();
    RegisterSequenceConditions1X2Editors();
    RegisterTotogolEditors();
    RegisterMethodEditors();
    RegisterSumConditions1X2Editors();
    RegisterBVSConditions1X2Editors();
    RegisterPayoutConditions1X2Editors();
    RegisterNumberGamesEditors();
    RegisterFilterLists1X2Editors();
}
