// The Totogol filter-column window, its edit menu and files, and its menu entry.
#include "conditions/filter_columns_totogol_window.h"

#include <memory>
#include <vector>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_columns_totogol.h"
#include "conditions/filter_list_dialogs.h"
#include "conditions/filter_list_files.h"
#include "conditions/link_checks.h"
#include "conditions/link_dialogs.h"
#include "conditions/short_string.h"
#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/table_memory.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/stream.h"
#include "ui/message_box.h"
#include "ui/resources.h"

namespace {

void Say(const char* text)
{
    ShowConditionMessage(text, MessageErrorOk);
}

}  // namespace

// ------------------------------------------------------------------ the window

TFilterColumnsTotogolDialog::TFilterColumnsTotogolDialog(StreamableInit, TStream& s)
    : TChangeTrackingDialog(streamableInit, s)
{
    s.GetSubViewPtr(PositionText);
    s.GetSubViewPtr(InputView);
}

void TFilterColumnsTotogolDialog::Store(TStream& s) const
{
    TChangeTrackingDialog::Store(s);
    s.PutSubViewPtr(PositionText);
    s.PutSubViewPtr(InputView);
}

void RegisterFilterColumnsTotogolDialogType()
{
    if (AlreadyRegistered<RegisterFilterColumnsTotogolDialogType>())
        return;
    RegisterType<TFilterColumnsTotogolDialog>(9106);
}

void TFilterColumnsTotogolDialog::StoreFields()
{
    if (List)
        GetData(List->Node(Position).data());
}

void TFilterColumnsTotogolDialog::ShowPosition()
{
    if (PositionText) {
        Delete(PositionText);
        delete PositionText;
    }
    PositionText = new TStaticText(TRect(33, 1, 45, 2), FilterColumnPositionText(Position, List ? List->Count() : 1));
    Insert(PositionText);
    DrawView();
}

void TFilterColumnsTotogolDialog::ShowColumn()
{
    ShowPosition();
    if (List)
        SetData(List->Node(Position).data());
}

void TFilterColumnsTotogolDialog::FocusBoxes()
{
    if (auto* boxes = dynamic_cast<TCluster*>(InputView)) {
        boxes->Sel = 0;
        boxes->Select();
        boxes->DrawView();
    }
}

void TFilterColumnsTotogolDialog::HandleEvent(TEvent& event)
{
    if (!List) {
        TChangeTrackingDialog::HandleEvent(event);
        return;
    }
    const bool key = event.What == evKeyDown;
    const bool command = event.What == evCommand;
    const int count = List->Count();
    // The last column, empty, goes when the user leaves it backwards.
    auto dropEmptyLast = [&](int leaving) {
        if (leaving > 1 && leaving == List->Count() && IsFilterColumnEmptyTotogol(List->Node(leaving)))
            List->RemoveAt(leaving);
    };
    bool moved = false;
    if (key && event.KeyCode == kbHome) {
        StoreFields();
        dropEmptyLast(Position);
        Position = 1;
        moved = true;
    } else if (key && event.KeyCode == kbEnd) {
        StoreFields();
        Position = count;
        moved = true;
    } else if ((key && event.CharCode() == '+') || (command && event.Command == cmNextFilterColumn)) {
        StoreFields();
        if (Position < count) {
            ++Position;
        } else {
            const TFilterColumnTotogol last = FilterColumnFromNode(List->Node(Position));
            if (last.Boxes1To16 != 0 || last.Boxes17To32 != 0) {
                if (!List->Append(FilterListMemory())) {
                    Say("Memoria insufficiente per una nuova Colonna Filtro !");
                    return;
                }
                ResetFilterColumnNodeTotogol(List->Node(Position + 1));
                TFilterColumnTotogol next = FilterColumnFromNode(List->Node(Position + 1));
                next.Link = last.Link;
                FilterColumnToNode(next, List->Node(Position + 1));
                ++Position;
            }
        }
        moved = true;
    } else if (((key && event.CharCode() == '-') || (command && event.Command == cmPreviousFilterColumn)) &&
               Position > 1) {
        StoreFields();
        const int leaving = Position--;
        dropEmptyLast(leaving);
        moved = true;
    } else if (command && event.Command == cmGoToFilterColumn) {
        const int k = ExecGoToDialog("DgVaiCol");
        StoreFields();
        if (k > 0 && k < Position) {
            const int leaving = Position--;
            dropEmptyLast(leaving);
            Position = k;
        } else if (k > Position && k <= List->Count()) {
            Position = k;
        }
        moved = true;
    } else if (command && event.Command == cmEditFilterColumns) {
        const uint16_t item = ExecFilterEditMenu("DgEditCol");
        if (item != FilterEditMenuCancelled)
            RunEditItem(item);
        Modified = true;
        if (Owner)
            Message(Owner, evBroadcast, cmFilterWindowChanged, nullptr);
        ClearEvent(event);
    } else if (command && event.Command == cmDeleteFilterColumn) {
        if (Position < List->Count()) {
            List->RemoveAt(Position);
            ShowColumn();
        } else {
            // the last column: only the fields are emptied, taken into it when they are next stored
            std::vector<uint8_t> empty(FilterNodeBytesTotogol, 0);
            ResetFilterColumnNodeTotogol(empty);
            SetData(empty.data());
        }
        ClearEvent(event);
    }
    if (moved) {
        ShowColumn();
        FocusBoxes();
        ClearEvent(event);
    }
    TChangeTrackingDialog::HandleEvent(event);
}

void TFilterColumnsTotogolDialog::RunEditItem(int item)
{
    TFilterNodeList& list = *List;
    switch (item) {
    case 0:
    case 1:
    case 2: {
        const bool move = item == 2;
        int from = 0, to = 0, dest = 0;
        if (!AskCopyOrMoveBlock(move, list.Count(), from, to, dest))
            return;
        StoreFields();
        ShowFilterBlockMessages(CopyOrMoveFilterColumnsTotogol(list, Position, from, to, dest, move, item != 1));
        break;
    }
    case 3: {
        int from = 0, to = 0;
        if (!AskDeleteBlock(list.Count(), Position, from, to))
            return;
        StoreFields();
        ShowFilterBlockMessages(DeleteFilterColumnsTotogol(list, Position, from, to));
        break;
    }
    case 4: {
        const int k = ExecGoToDialog("DgVaiCol");
        if (k == 0 || list.Count() == 1)
            return;
        StoreFields();
        ShowFilterBlockMessages(InsertFilterColumnTotogol(list, Position, k));
        ShowColumn();
        FocusBoxes();
        return;
    }
    case 5: {
        // From, To, the four texts of presences and runs, Link and Value: 58 bytes
        TBlockDialogFields f(58);
        f.Set(0, 1);
        f.Set(5, list.Count());
        SetShortTextAt(f.Bytes, 50, 3, "0");
        SetShortTextAt(f.Bytes, 54, 3, "1");
        if (!RunFilterRecordDialog("DgCambiaPunColonneTTG", f.Bytes))
            return;
        StoreFields();
        TFilterColumnTotogol points;
        points.Presences = ShortTextAt(f.Bytes, 10, 9);
        points.PresenceLetters = ShortTextAt(f.Bytes, 20, 9);
        points.Runs = ShortTextAt(f.Bytes, 30, 9);
        points.RunLetters = ShortTextAt(f.Bytes, 40, 9);
        points.Link = ShortTextAt(f.Bytes, 50, 3);
        points.Value = ShortTextAt(f.Bytes, 54, 3);
        ShowFilterBlockMessages(ChangeFilterColumnPointsTotogol(list, int(f.Get(0)), int(f.Get(5)), points));
        break;
    }
    case 6: {
        TBlockDialogFields f(12);
        f.Set(0, 1);
        f.Set(5, list.Count());
        if (!RunFilterRecordDialog("DgSalvaCol", f.Bytes))
            return;
        int from = int(f.Get(0));
        const int to = int(f.Get(5));
        if (from == 0)
            from = 1;
        if (from > to || to > list.Count()) {
            Say("Intervallo del blocco di colonne sbagliato !");
            return;
        }
        const uint16_t kind = f.Word(10) == 1 ? FilterListKindColumnFile : FilterListKindColumns;
        std::string path;
        if (!FilterListFiles().CreateFilterListFile(Game, kind, path))
            return;
        // the column on the screen is saved as the user sees it, not as it was last stored
        StoreFields();
        if (!WriteFilterListFile(path, SaveFilterColumnsTotogol(list, from, to, kind)))
            ShowConditionMessage(FilterListCreateErrorMessage(FilterListFileName(path)), MessageErrorOk);
        return;
    }
    case 7: {
        TBlockDialogFields f(7);
        f.Set(0, list.Count() + 1);
        if (!RunFilterRecordDialog("DgCaricaCol", f.Bytes))
            return;
        const int start = int(f.Get(0));
        if (start != list.Count() && start != list.Count() + 1) {
            Say("Colonna di inizio caricamento non valida !");
            return;
        }
        const uint16_t kind = f.Word(5) == 1 ? FilterListKindColumnFile : FilterListKindColumns;
        std::string path;
        if (!FilterListFiles().OpenFilterListFile(Game, kind, path))
            return;
        std::vector<uint8_t> bytes;
        if (!ReadFilterListFile(path, bytes)) {
            Say(FilterListLoadErrorMessage);
            return;
        }
        StoreFields();
        ShowFilterBlockMessages(LoadFilterColumnsTotogol(list, Position, start, FilterColumnsOfFileTotogol(bytes, kind)));
        break;
    }
    default: return;
    }
    ShowColumn();
}

// ------------------------------------------------------------------ the menu entry

void ExecFilterColumnsTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list || !TProgram::Desktop)
        return;
    // The forecast's check first: its message is shown, the window opens whatever it says.
    TConditionSlot& forecast = KindSlot(game, TConditionKind::ForecastTotogol);
    if (TConditionPrepare check = ConditionKindHooks(TConditionKind::ForecastTotogol).Prepare; check && forecast.Data)
        check(game, TConditionKind::ForecastTotogol, *forecast.Data, KindState(game, TConditionKind::ForecastTotogol));
    std::unique_ptr<TFilterColumnsTotogolDialog> d =
        LoadResource<TFilterColumnsTotogolDialog>(KindInfo(kind).DialogKeyFor(game));
    if (!d)
        return;
    InsertContestRowLabels(*d);
    InsertForecastColumn(*d);
    d->List = list;
    d->Game = game;
    for (;;) {
        d->Position = 1;
        d->ShowColumn();
        d->Modified = false;
        if (TProgram::Desktop->ExecView(d.get()) != cmCancel) {
            d->StoreFields();
            if (state == ConditionSuspended || d->Modified)
                MarkSystemChanged(game);
            if (PrepareFilterColumnsTotogol(*list, state))
                break;
            continue;
        }
        if (d->Modified && AppMessageBox("Vuoi veramente abbandonare i cambiamenti effettuati ?",
                                         mfWarning | mfYesButton | mfNoButton) != cmYes) {
            d->StoreFields();
            continue;
        }
        break;
    }
    d->List = nullptr;
}

// ------------------------------------------------------------------ the kind's hooks

namespace {

std::unique_ptr<TConditionData> MakeList(TConditionKind)
{
    return MakeFilterColumnsTotogol();
}

bool PrepareList(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    return list && PrepareFilterColumnsTotogol(*list, state);
}

void CountList(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    auto* list = dynamic_cast<TFilterNodeList*>(slot.Data.get());
    if (!list || list->LinksCompiled == 0)
        return;
    for (const TFilterColumnEntryTotogol& e : CompiledFilterEntriesTotogol()) {
        usage.Row(e.PresenceTable, 0);
        if (e.HasRuns)
            usage.Row(e.RunTable, 0);
        usage.AddToLink(e.Link, e.Value);
    }
}

}  // namespace

void RegisterFilterColumnsTotogol()
{
    RegisterFilterColumnsTotogolDialogType();
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::FilterColumnsTotogol);
    hooks.MakeData = MakeList;
    hooks.Prepare = PrepareList;
    hooks.CountUsage = CountList;
    hooks.Editor = ExecFilterColumnsTotogolDialog;
}
