// The forecast editor of Totocalcio and Totip.
#include "editors/forecast_1x2_editor.h"

#include "archives/previous_contest.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "editors/condition_dialog_run.h"

namespace {

constexpr size_t RowBytes = 4;  // string[3]

}  // namespace

// Row r is a length byte and up to three characters at r * 4, so the thirteenth row starts at byte
// 48; the record must hold ForecastRowsMax * 4 bytes.
TForecast1X2Condition ForecastFromRecord(std::span<const uint8_t> record)
{
    TForecast1X2Condition forecast;
    for (size_t r = 0; r < ForecastRowsMax; ++r)
        forecast.Rows[r] = ShortTextAt(record, r * RowBytes, 3);
    return forecast;
}

void ForecastToRecord(const TForecast1X2Condition& forecast, std::span<uint8_t> record)
{
    for (size_t r = 0; r < ForecastRowsMax; ++r)
        SetShortTextAt(record, r * RowBytes, 3, forecast.Rows[r]);
}

// Works on the texts in the data's record, so it can run without the dialog open. The state is
// written before the message is shown, and on a refusal too.
bool PrepareForecast1X2Kind(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    const ForecastPrepareResult result = PrepareForecast1X2(ForecastFromRecord(data.Record()), game,
                                                            ConditionStore().PlusRacesTotip, PreviousWinningColumn());
    state = result.ForecastState;
    if (result.Message)
        ShowConditionMessage(result.Message->Text, result.Message->Options);
    return result.Accepted;
}

// The lambda is the dialog run's acceptance test: its result tells whether the typed rows passed,
// and it updates the caller's state through the captured reference.
void ExecForecast1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // Totip's dialog exchanges the first twelve rows and leaves row 13 alone.
    RunConditionDialog(game, kind, data, {}, [&] { return PrepareForecast1X2Kind(game, kind, data, state); });
}

void RegisterForecast1X2Editor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::Forecast1X2);
    hooks.Editor = ExecForecast1X2Dialog;
    hooks.Prepare = PrepareForecast1X2Kind;
}
