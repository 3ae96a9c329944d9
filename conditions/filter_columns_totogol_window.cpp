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

// A new column takes the Link of the last; a cleared one is the reset node.
const TFilterElementRules totogolColumns = {
    [](TConditionKind, TGame, std::span<const uint8_t> node) { return IsFilterColumnEmptyTotogol(node); },
    [](TConditionKind, TGame, std::span<const uint8_t> node) {
        // Asks for boxes alone, without the Link text that IsFilterColumnUsedTotogol also wants.
        const TFilterColumnTotogol column = FilterColumnFromNode(node);
        return column.Boxes1To16 != 0 || column.Boxes17To32 != 0;
    },
    [](TConditionKind, TGame, std::span<const uint8_t> last, std::span<uint8_t> fresh) {
        // The reset comes first because it sets the Link to "0", which the last column's then
        // replaces. After a column with Link "5" and Value "3", the new one has "5" and "1", no
        // boxes and no presences.
        ResetFilterColumnNodeTotogol(fresh);
        TFilterColumnTotogol next = FilterColumnFromNode(fresh);
        next.Link = FilterColumnFromNode(last).Link;
        FilterColumnToNode(next, fresh);
    },
    [](TConditionKind, TGame, size_t) {
        // The reset writes into the span it is given, so the vector must have its full 60 bytes
        // beforehand.
        std::vector<uint8_t> empty(FilterNodeBytesTotogol, 0);
        ResetFilterColumnNodeTotogol(empty);
        return empty;
    },
    FilterListMemory,
    [](TConditionKind) { Say("Memoria insufficiente per una nuova Colonna Filtro !"); },
};

}  // namespace

// ------------------------------------------------------------------ the window

void RegisterFilterColumnsTotogolDialogType()
{
    // A second call returns here, so the type is registered once. RegisterFilterColumnsTotogol
    // calls this before it sets the hooks, so the type is known by the time the menu entry loads
    // the window from its resource.
    if (AlreadyRegistered<RegisterFilterColumnsTotogolDialogType>())
        return;
    RegisterType<TFilterColumnsTotogolDialog>(9106);
}

TFilterColumnsTotogolDialog::TFilterColumnsTotogolDialog(const TRect& bounds, std::string_view title)
    : TOneFilterColumnWindow(bounds, title, totogolColumns)
{
    Game = TGame::Totogol;
}

// Used when the window is read from a stream. The game and the rules are set here as in the other
// constructor, while the list comes later, from ExecFilterColumnsTotogolDialog.
TFilterColumnsTotogolDialog::TFilterColumnsTotogolDialog(StreamableInit, TStream& s)
    : TOneFilterColumnWindow(streamableInit, s, totogolColumns)
{
    Game = TGame::Totogol;
}

// The cast gives null when there is no input view or it is no cluster, and the focus then stays
// where it is. The cursor goes to the first box before the view is drawn.
void TFilterColumnsTotogolDialog::Focus()
{
    if (auto* boxes = dynamic_cast<TCluster*>(InputView)) {
        boxes->Sel = 0;
        boxes->Select();
        boxes->DrawView();
    }
}

int TFilterColumnsTotogolDialog::AskGoTo()
{
    return ExecGoToDialog("DgVaiCol");
}

void TFilterColumnsTotogolDialog::RunEditMenu()
{
    const uint16_t item = ExecFilterEditMenu("DgEditCol");
    if (item != FilterEditMenuCancelled)
        RunEditItem(item);
}

// Each command asks first and calls StoreFields once the dialogs are accepted, so a cancelled one
// changes nothing. The store must come before the command, which works on the nodes and would
// otherwise miss the edits on the screen. List must be set by then. Commands that end with break
// redraw the column at the new Position.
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
        // Items 0 and 2 take all the fields, item 1 the boxes alone.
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
        // The same cases InsertFilterColumnTotogol ignores are caught here, before the screen is
        // stored or redrawn.
        if (k == 0 || list.Count() == 1)
            return;
        StoreFields();
        ShowFilterBlockMessages(InsertFilterColumnTotogol(list, Position, k));
        ShowMoved();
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
        // Fields left blank in the dialog are applied too: they clear the presences, runs or
        // letters of each column in the block.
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
        // Two numbers of 5 bytes and, at 10, the word for the kind of file, where 1 means a column
        // file.
        TBlockDialogFields f(12);
        f.Set(0, 1);
        f.Set(5, list.Count());
        if (!RunFilterRecordDialog("DgSalvaCol", f.Bytes))
            return;
        int from = int(f.Get(0));
        const int to = int(f.Get(5));
        if (from == 0)
            from = 1;
        // Tested before a file is asked for, because SaveFilterColumnsTotogol would quietly trim a
        // wrong range.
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
        // Count + 1 is offered, so accepting the dialog as it stands appends and keeps the last
        // column.
        f.Set(0, list.Count() + 1);
        if (!RunFilterRecordDialog("DgCaricaCol", f.Bytes))
            return;
        const int start = int(f.Get(0));
        // LoadFilterColumnsTotogol makes the same test, but here it spares the user from choosing
        // a file for a start that will be refused.
        if (start != list.Count() && start != list.Count() + 1) {
            Say("Colonna di inizio caricamento non valida !");
            return;
        }
        const uint16_t kind = f.Word(5) == 1 ? FilterListKindColumnFile : FilterListKindColumns;
        std::string path;
        if (!FilterListFiles().OpenFilterListFile(Game, kind, path))
            return;
        std::vector<uint8_t> bytes;
        // The whole file is read before the list is touched, so a failed read leaves the columns
        // as they were.
        if (!ReadFilterListFile(path, bytes)) {
            Say(FilterListLoadErrorMessage);
            return;
        }
        StoreFields();
        ShowFilterBlockMessages(LoadFilterColumnsTotogol(list, Position, start, FilterColumnsOfFileTotogol(bytes, kind)));
        break;
    }
    // An unknown item returns without a redraw, as nothing has changed.
    default: return;
    }
    ShowCurrent();
}

// ------------------------------------------------------------------ the menu entry

void ExecFilterColumnsTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // Data of another type gives null here, and the function returns without opening a window or
    // changing the state.
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list || !TProgram::Desktop)
        return;
    // The forecast's check first: its message is shown, the window opens whatever it says.
    TConditionSlot& forecast = KindSlot(game, TConditionKind::ForecastTotogol);
    // Runs just when the forecast has both a check and data. Its result is dropped, but the
    // forecast's own state is passed in and can change.
    if (TConditionPrepare check = ConditionKindHooks(TConditionKind::ForecastTotogol).Prepare; check && forecast.Data)
        check(game, TConditionKind::ForecastTotogol, *forecast.Data, KindState(game, TConditionKind::ForecastTotogol));
    std::unique_ptr<TFilterColumnsTotogolDialog> d =
        LoadResource<TFilterColumnsTotogolDialog>(KindInfo(kind).DialogKeyFor(game));
    if (!d)
        return;
    InsertContestRowLabels(*d);
    InsertForecastColumn(*d);
    // Must be set before the window runs, since the edit commands use the list without a test. The
    // window works on the caller's list itself, not on a copy, and the callback runs the same
    // check as the Prepare hook, on the same state.
    d->List = list;
    d->Game = game;
    RunFilterColumnWindow(*d, state, {}, [&] { return PrepareFilterColumnsTotogol(*list, state); });
}

// ------------------------------------------------------------------ the kind's hooks

namespace {

std::unique_ptr<TConditionData> MakeList(TConditionKind)
{
    return MakeFilterColumnsTotogol();
}

// Data of another type gives false and leaves the state as it was.
bool PrepareList(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    return list && PrepareFilterColumnsTotogol(*list, state);
}

// The counts come from the compiled records, not from the nodes, so edits made since the last
// check do not show here. An empty slot gives a null pointer, which the first test catches along
// with a list that has nothing compiled.
void CountList(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    auto* list = dynamic_cast<TFilterNodeList*>(slot.Data.get());
    if (!list || list->LinksCompiled == 0)
        return;
    for (const TFilterColumnEntryTotogol& e : CompiledFilterEntriesTotogol()) {
        usage.Row(e.PresenceTable, 0);
        // Without a choice of runs the table holds only zeros, so there is no row to count. Link
        // and Value are added for each record all the same.
        if (e.HasRuns)
            usage.Row(e.RunTable, 0);
        usage.AddToLink(e.Link, e.Value);
    }
}

}  // namespace

// Must run before the kind is used: until then its hooks do not point to the functions here.
void RegisterFilterColumnsTotogol()
{
    RegisterFilterColumnsTotogolDialogType();
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::FilterColumnsTotogol);
    hooks.MakeData = MakeList;
    hooks.Prepare = PrepareList;
    hooks.CountUsage = CountList;
    hooks.Editor = ExecFilterColumnsTotogolDialog;
}
