// The dialog loop of the sign games' condition editors.
#include "editors/condition_dialog_run.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_store.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"

// Runs a kind's dialog on its record until the prepare call accepts the input or the user cancels.
// The first overload only derives the default parts from the kind and hands over to the second,
// which loads the dialog, adds the chosen parts and then loops. In each round a buffer goes to the
// dialog and back, its leading bytes are copied into the record, and prepare judges the record,
// not the buffer.
void RunConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TDialogExtras& extras,
                        const TConditionPrepareCall& prepare)
{
    TConditionDialogParts parts;
    // The forecast's own dialog has no forecast beside its rows.
    parts.ForecastColumn = !KindInfo(kind).IsForecast;
    RunConditionDialog(game, kind, data, parts, extras, prepare);
}

void RunConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TConditionDialogParts& parts,
                        const TDialogExtras& extras, const TConditionPrepareCall& prepare)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TChangeTrackingDialog> dialog =
        LoadResource<TChangeTrackingDialog>(KindInfo(kind).DialogKeyFor(game));
    if (!dialog)
        return;
    if (parts.RowLabels)
        InsertContestRowLabels(*dialog);
    if (parts.ForecastColumn)
        InsertForecastColumn(*dialog);
    if (extras)
        extras(*dialog);
    std::span<uint8_t> record = data.Record();
    // The larger of the two sizes is needed because the dialog exchanges DataSize() bytes whatever
    // the record holds. A 54-byte record with a 50-byte dialog gives 54, and the last 4 come back
    // unchanged.
    std::vector<uint8_t> fields(std::max<size_t>(record.size(), dialog->DataSize()), 0);
    std::copy(record.begin(), record.end(), fields.begin());
    for (;;) {
        dialog->SetData(fields.data());
        dialog->Modified = false;
        if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
            return;
        dialog->GetData(fields.data());
        std::copy_n(fields.begin(), record.size(), record.begin());
        // The system is marked before prepare runs, so input that is then refused counts as a
        // change too.
        if (dialog->Modified || (parts.State && *parts.State == ConditionSuspended))
            MarkSystemChanged(game);
        if (prepare())
            return;
        // the check may have put a field right (a cut Value, a ticked parity): the dialog shows it
        std::copy(record.begin(), record.end(), fields.begin());
    }
}
