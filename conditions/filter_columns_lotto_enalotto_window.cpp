// The filter-column window of the number games and its edit commands.
#include "conditions/filter_columns_lotto_enalotto_window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_store.h"
#include "conditions/filter_columns_lotto_enalotto.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/byte_sink.h"
#include "core/table_memory.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/stream.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/game_directories.h"
#include "ui/message_box.h"
#include "ui/resources.h"

// Lets the user edit a list of number columns, one at a time, and runs the commands that work on
// whole ranges of them. The shared window base does the paging through the rules table defined
// here, while small resource dialogs collect the ranges, file kinds and positions. A command
// checks what was typed, stores the fields on screen into their node, changes the list and then
// shows the column at Position again. That order matters, because the commands read and write the
// nodes, not the screen. Nodes are added through one memory source, and a refusal is reported with
// a message.
const char* const SingleColumnDeleteMessage = "Non puoi cancellare un'unico filtro !";
const char* const SingleColumnMoveMessage = "Non puoi spostare un'unico filtro !";
const char* const AllColumnsDeleteMessage = "Non puoi cancellare tutti i filtri presenti !";
const char* const WrongDeleteIntervalMessage = "Intervallo del blocco di colonne da cancellare sbagliato !";
const char* const WrongCopyIntervalMessage = "Intervallo del blocco di colonne da copiare o spostare sbagliato !";
const char* const CopyBeyondLastMessage = "Posizione dove copiare o spostare oltre l'ultima colonna !";
const char* const WrongIntervalMessage = "Intervallo del blocco di colonne sbagliato !";
const char* const WrongLoadStartMessage = "Colonna di inizio caricamento non valida !";
const char* const NewColumnMemoryMessage = "Memoria insufficiente per una nuova Colonna Filtro !";
const char* const AddColumnsMemoryMessage = "Memoria insufficiente per aggiungere Colonne Filtro !";
const char* const LoadColumnsMemoryMessage = "Memoria insufficiente per caricare tutte le Colonne Filtro !";

namespace {

using Node = FilterColumnNodeLottoEnalotto;

// The memory of the condition store when it has one, else the default. The rules table and the
// edit commands share this choice, so the nodes of a list are requested from the same place.
TableMemory& StoreMemory()
{
    return ConditionStore().Memory ? *ConditionStore().Memory : DefaultTableMemory();
}

void Error(const std::string& text)
{
    AppMessageBox(Utf8ToCp437(text), mfError | mfOKButton);
}

// A small dialog of short texts (and a word) run on its record; false on Cancel.
template <class Record>
bool RunSmallDialog(std::string_view key, Record& record)
{
    // A dialog that cannot be loaded, or no desktop, counts as a cancel. In all these cases the
    // record keeps the caller's values.
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(key);
    if (!d || !TProgram::Desktop)
        return false;
    d->SetData(&record);
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel)
        return false;
    d->GetData(&record);
    return true;
}

// A negative result becomes 0, which the range checks then treat as a number below the first
// column.
int TypedNumber(const TShortString<4>& text)
{
    const long n = ReadRangeNumber(text.Get());
    return n < 0 ? 0 : int(n);
}

#pragma pack(push, 1)
// These records are exchanged with the dialogs as raw bytes, so they are packed, and the order and
// size of their members must follow the fields of the dialog resource.
struct FromToRecord {
    TShortString<4> From, To;
};
struct CopyRecord {
    TShortString<4> From, To, Dest;
};
struct SaveRecord {
    TShortString<4> From, To;
    uint16_t Kind = 0;
};
struct LoadRecord {
    TShortString<4> Start;
    uint16_t Kind = 0;
};
// The text capacities, 11 and 3, are those of the node's fields, so a text accepted by the dialog
// fits the node uncut.
struct ChangePointsRecord {
    TShortString<4> From, To;
    TShortString<11> Presences, PresenceLetters, Runs, RunLetters;
    TShortString<3> Link, Value;
};
#pragma pack(pop)

// The file of a save or load: the name asked for, in the systems directory with the game's
// filter-list extension, or in the columns directory as a column file.
std::string AskFileName(TGame game, uint16_t kind, bool save)
{
    std::string name;
    if (InputFileNameBox(TRect(20, 8, 60, 15), save ? "Registra Filtri" : "Scegli il file", "~N~ome", name, 8, 1514,
                         1516) == cmCancel ||
        name.empty())
        return {};
    // A typed extension is dropped and replaced by that of the chosen kind: "prova.txt" saved as a
    // column file becomes "prova.SCH". The name ends at its first dot, not its last.
    name = name.substr(0, name.find('.'));
    const std::string dir = kind == 1 ? GameColumnsDir(game) : GameSystemsDir(game);
    const std::string extension = kind == 1 ? ".SCH" : ".CF" + std::to_string(int(game));
    return dir + name + extension;
}

// A new column takes the Link of the last; a cleared one is the reset node.
const TFilterElementRules numberColumns = {
    [](TConditionKind, TGame, std::span<const uint8_t> node) { return IsFilterColumnEmptyLottoEnalotto(node); },
    [](TConditionKind, TGame, std::span<const uint8_t> node) { return Node::AnyCell(node); },
    [](TConditionKind, TGame, std::span<const uint8_t> last, std::span<uint8_t> fresh) {
        // The reset writes Link "0", so the Link of the last column is put in after it; the other
        // order would lose it.
        const std::string link = Node::Text(last, Node::LinkAt);
        ResetFilterColumnNodeLottoEnalotto(fresh);
        Node::SetText(fresh, Node::LinkAt, link);
    },
    [](TConditionKind, TGame, size_t) {
        // The size asked for is not used: the result is a full node of 334 bytes, whose last eight
        // are zero and are no chain words to store.
        std::vector<uint8_t> blank(FilterNodeBytesLottoEnalotto, 0);
        ResetFilterColumnNodeLottoEnalotto(blank);
        return blank;
    },
    StoreMemory,
    [](TConditionKind) { Error(NewColumnMemoryMessage); },
};

}  // namespace

// The base keeps a reference to the rules, not a copy, so they must outlive the window;
// numberColumns does, as a constant of the whole program.
TFilterColumnsLottoEnalottoDialog::TFilterColumnsLottoEnalottoDialog(const TRect& bounds, std::string_view title)
    : TOneFilterColumnWindow(bounds, title, numberColumns)
{
}

TFilterColumnsLottoEnalottoDialog::TFilterColumnsLottoEnalottoDialog(StreamableInit, TStream& s)
    : TOneFilterColumnWindow(streamableInit, s, numberColumns)
{
}

// May be called before each run: only the first call registers. It has to precede the loading of
// the window from its resource, which needs the type under this number.
void RegisterFilterColumnsWindowTypes()
{
    if (AlreadyRegistered<RegisterFilterColumnsWindowTypes>())
        return;
    RegisterType<TFilterColumnsLottoEnalottoDialog>(9108);
}

void TFilterColumnsLottoEnalottoDialog::Focus()
{
    // When InputView is missing or is no group, the focus stays where it is.
    auto* group = dynamic_cast<TGroup*>(InputView);
    if (!group)
        return;
    group->Select();
    if (!group->Subviews().empty())
        group->SetCurrent(group->Subviews().back(), normalSelect);
}

// A cancel and a typed 0 give the same answer, 0, which asks for no move.
int TFilterColumnsLottoEnalottoDialog::AskGoTo()
{
    TShortString<4> text;
    text.Set("0");
    return RunSmallDialog("DgVaiCol", text) ? TypedNumber(text) : 0;
}

void TFilterColumnsLottoEnalottoDialog::RunEditMenu()
{
    uint16_t item = 0;
    if (RunSmallDialog("DgEditCol", item))
        RunEditItem(item);
}

// The group's numbers go into the column's empty cells, the first part of its node.
bool TFilterColumnsLottoEnalottoDialog::HandleOwnCommand(TEvent& event)
{
    if (event.What != evCommand || event.Command != cmNumberGroup)
        return false;
    std::span<uint8_t> node = List->Node(Position);
    // The group is added to what the fields show now, not to the stored node, so cells just typed
    // count as taken. The buffer covers both the dialog's data and the node's data part, whichever
    // is larger.
    std::vector<uint8_t> rows(std::max<size_t>(DataSize(), FilterNodeDataBytesLottoEnalotto), 0);
    GetData(rows.data());
    if (AddNumberGroup(rows)) {
        // Only the 326 data bytes go back, so the chain words behind them survive. When no group
        // was added, node, fields and change mark stay untouched.
        std::copy_n(rows.begin(), FilterNodeDataBytesLottoEnalotto, node.begin());
        SetData(node.data());
        Modified = true;
        if (Owner)
            Message(Owner, evBroadcast, cmFilterWindowChanged, this);
    }
    // The event goes straight to the change-tracking dialog, and the answer true tells the filter
    // window that the command has been dealt with.
    TChangeTrackingDialog::HandleEvent(event);
    return true;
}

void TFilterColumnsLottoEnalottoDialog::RunEditItem(int item)
{
    TFilterNodeList& list = *List;
    const int count = list.Count();
    switch (item) {
    case 0:
    case 1:
    case 2: {
        // Item 0 copies whole columns, item 1 only their number cells, and item 2 moves whole
        // columns.
        const bool move = item == 2, whole = item != 1;
        if (move && count == 1) {
            Error(SingleColumnMoveMessage);
            return;
        }
        CopyRecord r;
        r.From.Set("1");
        r.To.Set(std::to_string(count));
        r.Dest.Set(std::to_string(count + 1));
        if (!RunSmallDialog(move ? "DgSpostaFil" : "DgCopiaFil", r))
            return;
        // A first column of 0 is read as 1, while a last column of 0 fails the interval check. The
        // destination may be one past the end, which appends.
        const int from = std::max(1, TypedNumber(r.From)), to = TypedNumber(r.To), dest = TypedNumber(r.Dest);
        if (from > to || to > count) {
            Error(WrongCopyIntervalMessage);
            return;
        }
        if (dest > count + 1 || dest < 1) {
            Error(CopyBeyondLastMessage);
            return;
        }
        // The copies are taken from the nodes, so what is typed in the column shown must reach its
        // node first.
        StoreFields();
        int target = dest;
        bool complete = true;
        for (int s = from; s <= to; ++s) {
            // Columns already at the destination are overwritten, not pushed along; only past the
            // end does the list grow.
            if (target > list.Count()) {
                if (!list.Append(StoreMemory())) {
                    Error(AddColumnsMemoryMessage);
                    complete = false;
                    break;
                }
                // A copy of the cells alone leaves the remaining fields as they are, so a new node
                // needs its Link "0" and value "1" from here.
                ResetFilterColumnNodeLottoEnalotto(list.Node(target));
            }
            const std::vector<uint8_t> source(list.Node(s).begin(), list.Node(s).end());
            std::span<uint8_t> t = list.Node(target);
            // The first 270 bytes are the 90 cells. The texts, Link and value follow only for a
            // whole copy, and the chain words are left out, since they belong to the node's place
            // in the list.
            std::copy_n(source.begin(), 270, t.begin());
            if (whole)
                std::copy(source.begin() + 270, source.begin() + long(FilterNodeDataBytesLottoEnalotto), t.begin() + 270);
            Position = target;
            ++target;
        }
        // A move whose copy did not end keeps its source, so no column is lost.
        if (move && complete) {
            // Each removal brings the next column down to the same position, so from does not
            // advance. Moving columns 1 and 2 of five to position 6 appends 6 and 7, then removes
            // position 1 twice; Position, left at 7, is cut to 5.
            for (int n = to - from + 1; n > 0 && list.Count() > 1; --n)
                list.Remove(from);
            Position = std::min<int>(Position, list.Count());
        }
        ShowCurrent();
        return;
    }
    case 3: {
        if (count == 1) {
            Error(SingleColumnDeleteMessage);
            return;
        }
        FromToRecord r;
        r.From.Set(std::to_string(Position));
        r.To.Set(std::to_string(Position));
        if (!RunSmallDialog("DgEliminaFil", r))
            return;
        const int from = TypedNumber(r.From), to = TypedNumber(r.To);
        if (from < 1 || from > to || to > count) {
            Error(WrongDeleteIntervalMessage);
            return;
        }
        // The whole list is refused, so at least one column remains for the window to show.
        if (from == 1 && to == count) {
            Error(AllColumnsDeleteMessage);
            return;
        }
        StoreFields();
        for (int n = to - from + 1; n > 0; --n) {
            // Position follows the column shown as those before it go: at 4 of five, deleting 2 to
            // 3 lowers it to 3 and then 2, where that column now stands. When the column shown is
            // itself removed as the last, the step back lands on the one before; otherwise its
            // successor takes its place.
            if (from < Position || (from == Position && from == list.Count()))
                --Position;
            list.Remove(from);
        }
        Position = std::clamp<int>(Position, 1, list.Count());
        ShowCurrent();
        return;
    }
    case 4: {
        TShortString<4> text;
        text.Set("0");
        // Cancel and 0 end the command. A list of one column is left alone too, without a message.
        const int k = RunSmallDialog("DgVaiCol", text) ? TypedNumber(text) : 0;
        if (k == 0 || count == 1)
            return;
        // The test below whether the last column is unset looks at its node, so the fields are
        // stored first.
        StoreFields();
        if (k < Position) {
            const int leaving = Position;
            Position = k;
            // Going back from the last column drops it when it has neither cells nor presences.
            // The target lies before it, so the removal does not shift Position.
            if (leaving == list.Count() && IsFilterColumnUnsetLottoEnalotto(list.Node(leaving)))
                list.Remove(leaving);
        } else if (k <= list.Count()) {
            Position = k;
        }
        // The new column takes Position itself and pushes the one there further on. A number past
        // the end leaves Position alone, so the column goes in before the one shown.
        if (!list.InsertAt(Position, StoreMemory())) {
            Error(AddColumnsMemoryMessage);
            return;
        }
        ResetFilterColumnNodeLottoEnalotto(list.Node(Position));
        ShowMoved();
        return;
    }
    case 5: {
        ChangePointsRecord r;
        r.From.Set("1");
        r.To.Set(std::to_string(count));
        r.Link.Set("0");
        r.Value.Set("1");
        if (!RunSmallDialog("DgCambiaPunColonneLotto", r))
            return;
        const int from = std::max(1, TypedNumber(r.From)), to = TypedNumber(r.To);
        if (from > to || to > count) {
            Error(WrongIntervalMessage);
            return;
        }
        StoreFields();
        // All six texts are written to each column of the range, blank ones included: a field left
        // empty in the dialog clears that field in the nodes. The number cells are not touched.
        for (int p = from; p <= to; ++p) {
            std::span<uint8_t> node = list.Node(p);
            Node::SetText(node, Node::PresencesAt, r.Presences.Get());
            Node::SetText(node, Node::PresenceLettersAt, r.PresenceLetters.Get());
            Node::SetText(node, Node::RunsAt, r.Runs.Get());
            Node::SetText(node, Node::RunLettersAt, r.RunLetters.Get());
            Node::SetText(node, Node::LinkAt, r.Link.Get());
            Node::SetText(node, Node::ValueAt, r.Value.Get());
        }
        ShowCurrent();
        return;
    }
    case 6: {
        SaveRecord r;
        r.From.Set("1");
        r.To.Set(std::to_string(count));
        if (!RunSmallDialog("DgSalvaCol", r))
            return;
        const int from = std::max(1, TypedNumber(r.From)), to = TypedNumber(r.To);
        if (from > to || to > count) {
            Error(WrongIntervalMessage);
            return;
        }
        const std::string path = AskFileName(Game, r.Kind, true);
        if (path.empty())
            return;
        // With the error code the existence test does not throw; a path that cannot be examined
        // counts as not existing, and the save goes on without the question.
        std::error_code ec;
        if (std::filesystem::exists(path, ec) &&
            AppMessageBox(Utf8ToCp437("Esiste già un file ") + path + " : confermi la sua sovrascrittura ?",
                          mfWarning | mfYesButton | mfNoButton) != cmYes)
            return;
        // What the window shows of the current column is saved too.
        StoreFields();
        // A column file keeps only the numbers, so presences, consecutiveness, Link and value come
        // back from it as a reset column's. The filter-list file keeps the whole data part.
        const std::vector<uint8_t> bytes = r.Kind == 1 ? ColumnFileBytesOfFilterColumns(list, from, to)
                                                       : FilterListFileBytesLottoEnalotto(list, from, to);
        std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
        // Failing to create, to write or to finish the file all give the same message.
        if (!sink || !sink->Write(bytes.data(), bytes.size()) || !sink->Finish(true))
            Error("Non posso creare il file " + path);
        return;
    }
    case 7: {
        LoadRecord r;
        r.Start.Set(std::to_string(count + 1));
        if (!RunSmallDialog("DgCaricaCol", r))
            return;
        const int start = TypedNumber(r.Start);
        // Only the last column or the place after it can start a load, so the columns before the
        // last cannot be overwritten.
        if (start != count && start != count + 1) {
            Error(WrongLoadStartMessage);
            return;
        }
        const std::string path = AskFileName(Game, r.Kind, false);
        if (path.empty())
            return;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::vector<uint8_t>> nodes;
        // A file that did not open has failed without reaching its end, so it is refused here.
        const bool read = in.good() || in.eof();
        // The file is decoded into nodes before the list is touched, so a refused or empty file
        // leaves the list unchanged.
        if (!read || !(r.Kind == 1 ? ColumnFileNodesLottoEnalotto(bytes, Game, nodes)
                                   : FilterListFileNodesLottoEnalotto(bytes, nodes)) ||
            nodes.empty()) {
            Error("Non posso caricare il file scelto.");
            return;
        }
        // Stored before the loaded nodes go in: the column shown may be the last one, and storing
        // it afterwards would write the old fields over what was loaded.
        StoreFields();
        if (!PutFilterColumnNodes(list, start, nodes, StoreMemory()))
            Error(LoadColumnsMemoryMessage);
        // The last column loaded is shown. Two nodes from position 4 of a list of three give 5, or
        // 4 when memory ran out after the first.
        Position = std::min<int>(start + int(nodes.size()) - 1, list.Count());
        ShowCurrent();
        return;
    }
    default: return;
    }
}

// Without a desktop or the window's resource it returns quietly, with the list and state untouched
// and check not called.
void RunFilterColumnsWindowLottoEnalotto(TGame game, TFilterNodeList& list, uint16_t& state,
                                         const std::function<bool()>& check)
{
    if (!TProgram::Desktop)
        return;
    RegisterFilterColumnsWindowTypes();
    std::unique_ptr<TFilterColumnsLottoEnalottoDialog> d =
        LoadResource<TFilterColumnsLottoEnalottoDialog>("DgColonneFiltroEnaLotto");
    if (!d)
        return;
    InsertNumberGridLottoEnalotto(*d);
    d->List = &list;
    d->Game = game;
    // The default rules apply: after a cancel with changes, any answer but "Yes" goes back to the
    // window, which starts again from the first column.
    RunFilterColumnWindow(*d, state, {}, check);
}
