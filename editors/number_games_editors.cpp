// The registration of the number games' editors.
#include "editors/number_games_editors.h"

#include "conditions/filter_columns_lotto_enalotto_window.h"
#include "editors/condition_summary_lotto_enalotto_editor.h"
#include "editors/filter_columns_lotto_enalotto_editor.h"
#include "editors/forecast_lotto_enalotto_editor.h"
#include "editors/interval_conditions_lotto_enalotto_editor.h"
#include "editors/remainders_exclusions_lotto_enalotto_editor.h"
#include "editors/row_conditions_lotto_enalotto_editor.h"

// Registers the editors of the Enalotto and Lotto conditions by calling one routine for each group
// of kinds, from the forecast to the filter columns, then the summary's routine and last the
// window types that the filter columns use.
void RegisterNumberGamesEditors()
{
    RegisterForecastLottoEnalottoEditor();
    RegisterRowConditionsLottoEnalottoEditors();
    RegisterIntervalConditionsLottoEnalottoEditors();
    RegisterRemaindersExclusionsLottoEnalottoEditors();
    RegisterFilterColumnsLottoEnalottoEditor();
    RegisterConditionSummaryLottoEnalottoEditor();
    RegisterFilterColumnsWindowTypes();
}
