// The Tris forecast editor.
#include "editors/forecast_tris_editor.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/weekly_data_records.h"
#include "editors/tris_dialog_run.h"
#include "expand/tris_conditions.h"

// Reads and writes the horses' sign texts as slots of four bytes, a length byte and up to 3
// characters, so horse h (from 0) starts at byte h * 4 and the last slot fills bytes 116..119. The
// check compiles these texts together with the week's runners, and both the dialog and the Prepare
// hook go through it.
std::array<std::string, TrisHorses> HorseSignsFromRecord(std::span<const uint8_t> record)
{
    std::array<std::string, TrisHorses> signs;
    for (size_t h = 0; h < signs.size(); ++h)
        signs[h] = ShortTextAt(record, h * 4, 3);
    return signs;
}

void HorseSignsToRecord(const std::array<std::string, TrisHorses>& signs, std::span<uint8_t> record)
{
    for (size_t h = 0; h < signs.size(); ++h)
        SetShortTextAt(record, h * 4, 3, signs[h]);
}

bool PrepareForecastTris(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    const ForecastPrepareTris r = CompileForecastTris(HorseSignsFromRecord(data.Record()), WeeklyData().Tris.Runners.Text());
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    // Copied before the verdict is looked at, so a refused forecast also replaces the tables of
    // the last check.
    TrisForecastTables() = r.Tables;
    CompiledConditionsTris& tables = TrisConditionTables();
    // The condition tables hold their own copy of the placed horses; without this step they would
    // still describe the previous forecast.
    tables.PlacedHorseCount = r.Tables.PlacedHorseCount;
    tables.PlacedHorses = r.Tables.PlacedHorses;
    state = r.Accepted ? ConditionActive : ConditionNotSet;
    return r.Accepted;
}

void ExecForecastTrisDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunTrisConditionDialog(game, kind, data, [&] { return PrepareForecastTris(game, kind, data, state); });
}

void RegisterForecastTrisEditor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::ForecastTris);
    hooks.Editor = ExecForecastTrisDialog;
    hooks.Prepare = PrepareForecastTris;
}
