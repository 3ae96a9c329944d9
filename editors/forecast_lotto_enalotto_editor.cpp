// The forecast editor of the number games.
#include "editors/forecast_lotto_enalotto_editor.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_state.h"
#include "editors/condition_dialog_run.h"

// Checks the forecast in the record, writes the record back as the check left it and publishes the
// compiled tables with their column size and number count. The dialog runs this check on each
// confirm, and the registered Prepare hook runs it without the dialog. Tables and state are
// replaced on refusal as well, with state set to active, so only the return value tells a refused
// forecast from an accepted one.
bool PrepareForecastLottoEnalottoKind(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    TForecastLottoEnalottoCondition forecast = ForecastLottoEnalottoFromRecord(data.Record());
    ForecastLottoEnalottoResult result = CheckForecastLottoEnalotto(forecast, game);
    ForecastLottoEnalottoToRecord(forecast, data.Record());
    // The move may leave result.Tables empty, so the column size and number count below are read
    // from the shared tables.
    NumberForecastTables() = std::move(result.Tables);
    TForecastStates& states = ForecastStates();
    states.ColumnSize = NumberForecastTables().ColumnSize;
    states.ForecastNumberCount = NumberForecastTables().NumberCount();
    state = ConditionActive;
    for (const EngineMessage& m : result.Messages)
        ShowConditionMessage(m.Text, m.Options);
    return result.Accepted;
}

void ExecForecastLottoEnalottoDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // A forecast left unset by Cancel keeps State 0, so the dispatcher gives its object back.
    const uint16_t before = state;
    // True once the check has run, even if it refused; from then on the state it wrote is kept
    // here.
    bool confirmed = false;
    RunConditionDialog(game, kind, data, {}, [&] {
        confirmed = true;
        return PrepareForecastLottoEnalottoKind(game, kind, data, state);
    });
    if (!confirmed)
        state = before;
}

void RegisterForecastLottoEnalottoEditor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::ForecastLottoEnalotto);
    hooks.Editor = ExecForecastLottoEnalottoDialog;
    hooks.Prepare = PrepareForecastLottoEnalottoKind;
}
