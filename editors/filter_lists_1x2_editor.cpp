// The menu entries of the sign games' filter lists.
#include "editors/filter_lists_1x2_editor.h"

#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_lists_1x2_window.h"
#include "conditions/filter_node_list.h"
#include "editors/filter_lists_1x2_prepare.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/message_box.h"
#include "ui/resources.h"

// Opens the window of a sign game's filter list and runs it with PrepareFilterList1X2 as its
// check. One routine serves four kinds, which differ here in their resource key and in the control
// field that only the filter columns receive. The dialog gets its list and game before its rows
// are adjusted and the labels and forecast are added. Data of another type, a missing desktop or a
// failed load ends the call with the state untouched.
void ExecFilterList1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list || !TProgram::Desktop)
        return;
    std::unique_ptr<TFilterList1X2Dialog> d = LoadResource<TFilterList1X2Dialog>(KindInfo(kind).DialogKeyFor(game));
    if (!d)
        return;
    d->List = list;
    d->Game = game;
    d->HideSurplusRows();
    InsertContestRowLabels(*d);
    InsertForecastColumn(*d);
    if (kind == TConditionKind::FilterColumns1X2)
        InsertControlKindField1X2(*d);
    TFilterWindowRunRules rules;
    rules.BackOnlyOnNo = true;
    rules.SuspendedMarksChanged = false;
    RunFilterColumnWindow(*d, state, rules, [&] { return PrepareFilterList1X2(game, kind, data, state); });
}

void RegisterFilterLists1X2Editors()
{
    RegisterFilterList1X2DialogTypes();
    RegisterFilterLists1X2Prepare();
    // The four kinds share one editor, which tells them apart by the kind passed to it.
    for (TConditionKind kind : {TConditionKind::FilterColumns1X2, TConditionKind::SequenceFilters1X2,
                                TConditionKind::PointsColumns1X2, TConditionKind::WeightColumns1X2})
        ConditionKindHooks(kind).Editor = ExecFilterList1X2Dialog;
}
