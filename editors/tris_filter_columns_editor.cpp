// The Tris filter columns: the list's check and compile, and its menu entry.
#include "editors/tris_filter_columns_editor.h"

#include <algorithm>
#include <new>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_columns_tris_dialog.h"
#include "conditions/filter_columns_tris_file.h"
#include "conditions/filter_list_commands_1x2.h"
#include "conditions/filter_list_dialogs.h"
#include "conditions/filter_list_files.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/forecast_tris.h"
#include "core/table_memory.h"
#include "editors/tris_dialog_run.h"
#include "expand/tris_conditions.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/resources.h"

namespace {

using namespace FilterNodeTris;

// Compiles a list of filter-column nodes into records, written side by side to the FilterColumns
// vector and to the store's memory blocks. Preparing the condition runs that compile, shows its
// messages and hands back the state; the dialog uses the same preparation as its check, so both
// routes judge a list alike. The edit menu asks for its parameters, calls StoreFields on the
// dialog, and then hands the list to block and file operations. Usage counting reads the compiled
// records and not the nodes, so it reflects the last compile.
const char* const BlockMemoryMessage = "Memoria insufficiente per compilare tutte le Colonne Filtro !";

// The text cut at its first blank.
std::string CutAtBlank(std::string text)
{
    // Without a blank, find gives npos and the whole text stays; "12 3" gives "12", and a text
    // that begins with a blank gives an empty one.
    return text.substr(0, text.find(' '));
}

// The verdicts of a counts text and its levels by position; a character past the digits 0..8 names
// no count.
bool CompileCounts(const std::string& counts, const std::string& levels, std::array<uint8_t, 9>& verdicts)
{
    bool withLevel = false;
    verdicts.fill(0);
    // Position i of the levels belongs to position i of the counts. With counts "013" and levels "
    // 2", count 0 gets 1, count 1 gets the level of "2" plus one, and count 3, past the end of the
    // levels, gets 1.
    for (size_t i = 0; i < counts.size(); ++i) {
        const uint8_t v = DigitCharValue(counts[i]);
        if (v > 8)
            continue;
        const bool level = i < levels.size() && levels[i] != ' ';
        // The added one keeps three cases apart: 0 is a count not allowed, 1 a count allowed
        // without a level, and a higher code an allowed count with its level. A digit typed twice
        // keeps the verdict of its last position.
        verdicts[v] = uint8_t(level ? RecoveryFieldLevel(levels.substr(i, 1)) + 1 : 1);
        withLevel = withLevel || level;
    }
    return withLevel;
}

TableMemory& StoreMemory()
{
    TConditionStore& store = ConditionStore();
    // A store without a memory of its own falls back to the default one, so callers get a usable
    // reference in both cases.
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

void CountFilterColumnsUsage(TGame, const TConditionSlot&, TLinkUsage& usage)
{
    // The game and the slot are ignored: the records come from the shared compiled tables, so the
    // list must have been compiled before its usage means anything.
    for (const FilterColumnRecordTris& r : TrisConditionTables().FilterColumns) {
        usage.AddToLink(r.Link, r.Value);
        usage.OnceCodes(r.PresenceVerdicts);
        usage.OnceCodes(r.RunVerdicts);
    }
}

}  // namespace

std::unique_ptr<TConditionData> MakeFilterColumnsTris(TConditionKind kind)
{
    // A refused grant and a failed allocation both end in nullptr, so the caller has one failure
    // to handle and no exception for lack of memory gets out.
    if (!StoreMemory().Grant(Bytes))
        return nullptr;
    try {
        auto list = std::make_unique<TFilterNodeList>(kind);
        SetShortTextAt(list->Node(1), LinkAt, 3, "0");
        SetShortTextAt(list->Node(1), ValueAt, 3, "1");
        return list;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

FilterColumnsCheckTris CompileFilterColumnsTris(TFilterNodeList& list, CompiledConditionsTris& out, TableMemory& memory)
{
    FilterColumnsCheckTris r;
    auto error = [&](std::string text) {
        r.Messages.push_back({MessageErrorOk, std::move(text)});
        r.Accepted = false;
    };
    // The results of an earlier compile are cleared before the walk, so an early stop cannot leave
    // old records mixed with new ones.
    list.LinksCompiled = 0;
    out.FilterColumns.clear();
    TCompiledRecordBlocks& blocks = BlockList(TConditionKind::FilterColumnsTris);
    blocks.RecordBytes = uint16_t(FilterColumnRecordTris::Size);
    blocks.KeepFirstBlock();
    // Counts the records in the current block, not in the whole list. It starts at 0, so a first
    // block that was kept is filled again from its beginning before another is asked for.
    size_t inBlock = 0;
    int k = 0;
    // The count is read again on each turn because the body can remove nodes.
    for (int position = 1; position <= list.Count(); ++position) {
        // Equals the position, so messages number the columns in the list as already shortened:
        // for a used node, an empty one and a faulty one, the faulty one is reported as column 2.
        ++k;
        std::span<const uint8_t> node = list.Node(position);
        if (IsFilterColumnUsedTris(node)) {
            const std::string column = "Colonna Filtro N. " + std::to_string(k);
            FilterColumnRecordTris rec;
            const std::string valueText = CutAtBlank(ShortTextAt(node, ValueAt, 3));
            long value = 0;
            // The record holds the value in one byte, hence the limit of 255. This break leaves
            // the walk over the nodes, so later columns are not looked at.
            if (!ReadWholeNumber(valueText, value) || value > 255) {
                error("Valore " + valueText + " del " + column + " non valido !");
                break;
            }
            rec.Value = uint8_t(value);
            int marked = 0;
            for (size_t h = 0; h < size_t(TrisHorses); ++h) {
                // Bit p of the sign's mask stands for place p: a mask of 5 (binary 101) sets the
                // horse's flag in Places[0] and Places[2] and clears it in Places[1].
                const uint8_t places = HorseSignPlaces(ShortTextAt(node, h * 4, 3), false);
                for (size_t p = 0; p < 3; ++p)
                    rec.Places[p][h] = (places >> p) & 1;
                // Counts horses, not places: a horse marked for all three places adds one.
                marked += places != 0;
            }
            // A node whose fields mark no place says nothing of any tris: it is not compiled.
            if (marked > 0) {
                if (CompileCounts(ShortTextAt(node, PresencesAt, 9), ShortTextAt(node, PresenceLevelsAt, 9),
                                  rec.PresenceVerdicts))
                    list.LinksCompiled = 1;
                // A column cannot have more presences than marked horses: with two horses marked,
                // a choice of 3 is refused. The break inside leaves this loop and not the walk, so
                // the runs of the same column and the columns after it are still checked.
                for (int v = 0; v <= 3; ++v)
                    if (rec.PresenceVerdicts[size_t(v)] != 0 && v > marked) {
                        error("Condizioni sbagliate, " + column + ", " + std::to_string(v) + " Presenze non ammesse !");
                        break;
                    }
                // CompileCounts takes digits up to 8, but a tris has three horses, so just the
                // verdicts 0 to 3 count here. A text of "5" alone therefore ends as a missing
                // choice.
                if (std::all_of(rec.PresenceVerdicts.begin(), rec.PresenceVerdicts.begin() + 4,
                                [](uint8_t e) { return e == 0; })) {
                    error(column + ", manca la scelta delle Presenze ammesse !");
                    break;
                }
                if (CompileCounts(ShortTextAt(node, RunsAt, 9), ShortTextAt(node, RunLevelsAt, 9), rec.RunVerdicts))
                    list.LinksCompiled = 1;
                // The same limit holds for runs: with one horse marked, a run choice of 2 is
                // refused. Again the break ends this loop alone.
                for (int v = 0; v <= 3; ++v)
                    if (rec.RunVerdicts[size_t(v)] != 0 && v > marked) {
                        error("Condizioni sbagliate, " + column + ", " + std::to_string(v) +
                              " Consecutività non ammesse !"_cp);
                        break;
                    }
                // Runs are optional, unlike presences: a column without a run choice from 0 to 3
                // is compiled with this flag at 0 instead of being refused.
                rec.RunsInUse = std::any_of(rec.RunVerdicts.begin(), rec.RunVerdicts.begin() + 4,
                                            [](uint8_t e) { return e != 0; })
                                    ? 1
                                    : 0;
                // An empty Link field is no Link, as "0" is.
                const std::string linkText = CutAtBlank(ShortTextAt(node, LinkAt, 3));
                // Starts at 0 because an empty field skips the reading below and keeps this value.
                long link = 0;
                if (!linkText.empty() && (!ReadWholeNumber(linkText, link) || link > 255)) {
                    error("Link " + linkText + " del " + column + " non valido !");
                    break;
                }
                rec.Link = uint8_t(link);
                list.LinksCompiled = 1;
                // The records go 500 to a block; a further block is asked for the 501st.
                if (blocks.BlockCount == 0 || inBlock == CompiledRecordsPerBlock) {
                    // A refused block ends the walk. The records compiled so far stay in the
                    // vector, but the error makes the final state suspended.
                    if (!blocks.AppendBlock(memory)) {
                        error(BlockMemoryMessage);
                        break;
                    }
                    inBlock = 0;
                }
                // Records lie end to end, 111 bytes each: the third of a block starts at 2 x 111 =
                // 222. The fixed-size span below needs that many bytes free, which the limit of
                // 500 records per block ensures.
                uint8_t* at = blocks.Blocks.back().get() + inBlock * FilterColumnRecordTris::Size;
                rec.Write(std::span<uint8_t, FilterColumnRecordTris::Size>(at, FilterColumnRecordTris::Size));
                ++inBlock;
                out.FilterColumns.push_back(rec);
            }
        }
        // An empty node right after this one goes; the walk takes the node after it.
        if (position < list.Count() && IsFilterColumnEmptyTris(list.Node(position + 1)))
            list.Remove(position + 1);
    }
    blocks.UsedInLastBlock = uint16_t(out.FilterColumns.size());
    // A refusal takes precedence over the number of records, so a list with an error is suspended
    // even if some columns compiled. A list without any compiled column is accepted, but counts as
    // not set.
    if (!r.Accepted)
        r.State = ConditionSuspended;
    else if (out.FilterColumns.empty())
        r.State = ConditionNotSet;
    return r;
}

bool PrepareFilterColumnsTris(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    // Data of another type is accepted, and its state stays as the caller gave it.
    if (!list)
        return true;
    state = ConditionActive;
    const FilterColumnsCheckTris r = CompileFilterColumnsTris(*list, TrisConditionTables(), StoreMemory());
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    // The state is handed back on a refusal too, so the caller sees the suspension as well as the
    // false result.
    state = r.State;
    return r.Accepted;
}

int ExecGoToColumnTrisDialog()
{
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgVaiCol");
    if (!dialog || !TProgram::Desktop)
        return 0;
    // SetData and GetData work on the dialog's own data size, so the buffer must be at least that
    // long; the minimum of 5 leaves room for the 4-character text and its length byte.
    std::vector<uint8_t> field(std::max<size_t>(dialog->DataSize(), 5), 0);
    SetShortTextAt(field, 0, 4, "0");
    dialog->SetData(field.data());
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return 0;
    dialog->GetData(field.data());
    long k = 0;
    // The result is 0 for Cancel, for a dialog that cannot be shown and for a text that is no
    // number. The number is not compared with the length of the list.
    return ReadWholeNumber(ShortTextAt(field, 0, 4), k) ? int(k) : 0;
}

void EditFilterColumnsTris(TFilterColumnsTrisDialog& d)
{
    const uint16_t item = ExecFilterEditMenu("DgEditCol");
    if (item == FilterEditMenuCancelled || !d.List)
        return;
    TFilterNodeList& list = *d.List;
    constexpr TConditionKind kind = TConditionKind::FilterColumnsTris;
    // A reference to the dialog's own position: what the list operations store in it is the column
    // the dialog then stands on.
    int& position = d.Position;
    switch (item) {
    case 0:
    case 1:
    case 2: {
        // The three items share one path: 0 copies, 1 copies the horses only (the false flag
        // passed by item != 1), and 2 moves.
        const bool move = item == 2;
        int first = 0, last = 0, target = 0;
        if (!AskCopyOrMoveBlock(move, list.Count(), first, last, target))
            return;
        // Called after the question, so a cancelled one changes nothing, and before the operation,
        // while the position still belongs to the node on display.
        d.StoreFields();
        ShowFilterBlockMessages(CopyOrMoveFilterElements1X2(kind, TGame::Tris, list, position, first, last, target,
                                                            move, item != 1, FilterListMemory()));
        return;
    }
    case 3: {
        int first = 0, last = 0;
        if (!AskDeleteBlock(list.Count(), position, first, last))
            return;
        d.StoreFields();
        ShowFilterBlockMessages(DeleteFilterElements1X2(kind, list, position, first, last));
        return;
    }
    case 4: {
        const int at = ExecGoToColumnTrisDialog();
        // Leaves when no column was given, and also when the list has a single node.
        if (at == 0 || list.Count() == 1)
            return;
        d.StoreFields();
        ShowFilterBlockMessages(InsertFilterElement1X2(kind, TGame::Tris, list, position, at, FilterListMemory()));
        return;
    }
    case 5: {
        TBlockDialogFields f(ChangePointsRecordBytes1X2(kind));
        f.Set(0, 1);
        f.Set(5, list.Count());
        SetShortTextAt(f.Bytes, 50, 3, "0");
        SetShortTextAt(f.Bytes, 54, 3, "1");
        if (!RunFilterRecordDialog("DgCambiaPunColonneTTG", f.Bytes))
            return;
        d.StoreFields();
        ShowFilterBlockMessages(ChangeFilterPoints1X2(kind, list, int(f.Get(0)), int(f.Get(5)), f.Bytes));
        return;
    }
    case 6: {
        // Two numbers of 5 bytes each, at 0 and 5, and the choice word at 10 make the 12 bytes.
        // The range offered at first is the whole list.
        TBlockDialogFields f(12);
        f.Set(0, 1);
        f.Set(5, list.Count());
        if (!RunFilterRecordDialog("DgSalvaCol", f.Bytes))
            return;
        const bool tickets = f.Word(10) == 1;
        std::vector<uint8_t> bytes;
        std::string message;
        d.StoreFields();
        // The contents are built in memory before a file is asked for, so a range that cannot be
        // saved ends with its message and no file is created.
        if (!SaveFilterColumnsTris(list, int(f.Get(0)), int(f.Get(5)), tickets, bytes, message)) {
            ShowConditionMessage(message, MessageErrorOk);
            return;
        }
        std::string path;
        if (!FilterListFiles().CreateFilterListFile(TGame::Tris,
                                                    tickets ? FilterListKindColumnFile : FilterListKindColumns, path))
            return;
        if (!WriteFilterListFile(path, bytes))
            ShowConditionMessage(FilterListCreateErrorMessage(FilterListFileName(path)), MessageErrorOk);
        return;
    }
    case 7: {
        TBlockDialogFields f(7);
        // The number offered is one past the last column, so by default the loaded columns go to
        // the end of the list.
        f.Set(0, list.Count() + 1);
        if (!RunFilterRecordDialog("DgCaricaCol", f.Bytes))
            return;
        const bool tickets = f.Word(5) == 1;
        std::string path;
        if (!FilterListFiles().OpenFilterListFile(TGame::Tris, tickets ? FilterListKindColumnFile : FilterListKindColumns,
                                                  path))
            return;
        std::vector<uint8_t> bytes;
        // The file is read before StoreFields and before the list is touched, so an unreadable
        // file leaves the dialog and its list as they were.
        if (!ReadFilterListFile(path, bytes)) {
            ShowConditionMessage(FilterListLoadErrorMessage, MessageErrorOk);
            return;
        }
        d.StoreFields();
        std::string message;
        // Starts at the present position, which therefore stays in force if the load sets no
        // other. The clamp below keeps it inside the list after a failed load as well.
        int last = position;
        if (!LoadFilterColumnsTris(list, int(f.Get(0)), bytes, tickets, FilterListMemory(), message, &last))
            ShowConditionMessage(message, MessageErrorOk);
        position = std::clamp(last, 1, int(list.Count()));
        return;
    }
    default: return;
    }
}

void ExecFilterColumnsTrisDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list || !TProgram::Desktop)
        return;
    PrepareCurrentForecastTris(game);
    std::unique_ptr<TFilterColumnsTrisDialog> dialog = LoadResource<TFilterColumnsTrisDialog>(KindInfo(kind).DialogKey);
    if (!dialog)
        return;
    InsertRaceHeaderTris(*dialog);
    InsertHorseGridTris(*dialog);
    dialog->List = list;
    dialog->Game = game;
    dialog->GoToColumn = ExecGoToColumnTrisDialog;
    dialog->EditMenu = EditFilterColumnsTris;
    TFilterWindowRunRules rules;
    rules.BackOnlyOnNo = true;
    rules.BackWhereItWas = true;
    // The callback holds references to this function's parameters, so it may be called only while
    // the window runs. Its result tells the window whether the check accepted the list.
    RunFilterColumnWindow(*dialog, state, rules, [&] { return PrepareFilterColumnsTris(game, kind, data, state); });
}

void RegisterTrisFilterColumnsEditor()
{
    // The hooks are set one by one because this kind's data is a list of nodes that needs its own
    // maker, not one record for a single check. The reference matters: a copy would leave the
    // registered hooks unchanged.
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::FilterColumnsTris);
    hooks.Editor = ExecFilterColumnsTrisDialog;
    hooks.Prepare = PrepareFilterColumnsTris;
    hooks.CountUsage = CountFilterColumnsUsage;
    hooks.MakeData = MakeFilterColumnsTris;
}
