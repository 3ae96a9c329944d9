// The Totogol forecast editor.
#include "editors/forecast_totogol_editor.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "editors/condition_dialog_run.h"

// Converts the Totogol forecast between its 4-byte record and two 16-bit box words, and compiles
// it into TotogolForecastTables. Each word is stored low byte first, so bytes 0x34, 0x12 read as
// 0x1234. A record shorter than 4 bytes yields the default condition. The dialog and the Prepare
// hook share one check, which reads the record afresh at each call.
TForecastTotogolCondition ForecastTotogolFromRecord(std::span<const uint8_t> record)
{
    TForecastTotogolCondition f;
    if (record.size() >= ForecastRecordSizeTotogol) {
        f.Boxes1To16 = uint16_t(record[0] | (record[1] << 8));
        f.Boxes17To32 = uint16_t(record[2] | (record[3] << 8));
    }
    return f;
}

// A record under 4 bytes is left untouched rather than partly written.
void ForecastTotogolToRecord(const TForecastTotogolCondition& f, std::span<uint8_t> record)
{
    if (record.size() < ForecastRecordSizeTotogol)
        return;
    record[0] = uint8_t(f.Boxes1To16 & 0xFF);
    record[1] = uint8_t(f.Boxes1To16 >> 8);
    record[2] = uint8_t(f.Boxes17To32 & 0xFF);
    record[3] = uint8_t(f.Boxes17To32 >> 8);
}

bool PrepareForecastTotogolKind(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    const ForecastTotogolResult r = PrepareForecastTotogol(ForecastTotogolFromRecord(data.Record()), TotogolForecastTables());
    // The compile decides the state, and it is taken over on refusal too.
    state = r.ForecastState;
    if (r.Message)
        ShowConditionMessage(r.Message->Text, r.Message->Options);
    return r.Accepted;
}

void ExecForecastTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunConditionDialog(game, kind, data, {}, [&] { return PrepareForecastTotogolKind(game, kind, data, state); });
}

void RegisterForecastTotogolEditor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::ForecastTotogol);
    hooks.Editor = ExecForecastTotogolDialog;
    hooks.Prepare = PrepareForecastTotogolKind;
}
