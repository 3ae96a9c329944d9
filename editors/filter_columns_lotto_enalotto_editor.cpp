// The filter columns of the number games: their check and menu entry.
#include "editors/filter_columns_lotto_enalotto_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_columns_lotto_enalotto.h"
#include "conditions/filter_columns_lotto_enalotto_window.h"
#include "conditions/link_checks.h"
#include "core/char_values.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/number_text.h"
#include "core/table_memory.h"
#include "tv/codepage.h"
#include "expand/number_games_conditions.h"

// Checks the number games' list of filter columns and compiles it into fixed-size records kept in
// blocks. The window calls PrepareFilterColumns as its check, which hands the forecast numbers and
// the list to CompileFilterColumnsLottoEnalotto, shows the faults and passes on state and verdict.
// The compiler also changes the list: it trims texts and removes empty columns. CountFilterUsage
// later reads the compiled blocks, not the list, so its figures are those of the last compilation.
const char* const FilterBlockMemoryMessage = "Memoria insufficiente per compilare tutte le Colonne Filtro !";
const char* const DiscardChangesMessage = "Vuoi veramente abbandonare i cambiamenti effettuati ?";

namespace {

using Node = FilterColumnNodeLottoEnalotto;
using K = TConditionKind;

std::string CutAtBlank(std::string text)
{
    // The cut is at the first blank, so "12 3" becomes "12" and a text that starts with a blank
    // becomes empty.
    const size_t blank = text.find(' ');
    if (blank != std::string::npos)
        text.resize(blank);
    return text;
}

// The first allowed count above the column's numbers or the column size, -1 when none.
int FirstBeyond(const std::array<uint8_t, 11>& allow, int count, int columnSize)
{
    // With 3 numbers in the column and a column size of 6, an allowed 2 passes and an allowed 4 is
    // returned. Only the lowest offending count is reported.
    for (int t = 0; t <= 10; ++t)
        if (allow[size_t(t)] != 0 && (t > count || t > columnSize))
            return t;
    return -1;
}

TableMemory& StoreMemory()
{
    return ConditionStore().Memory ? *ConditionStore().Memory : DefaultTableMemory();
}

bool PrepareFilterColumns(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    // Data of another type is accepted with its state untouched.
    if (!list)
        return true;
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    // Tables built for the other game give an empty span, and then no number typed counts as being
    // in play.
    const std::span<const uint8_t> numbers = forecast.Game == game ? std::span<const uint8_t>(forecast.ForecastNumbers)
                                                                   : std::span<const uint8_t>();
    NumberKindResult r =
        CompileFilterColumnsLottoEnalotto(*list, numbers, forecast.ColumnSize, BlockList(kind), StoreMemory());
    list->LinksCompiled = r.Check.HasRecovery ? 1 : 0;
    ShowNumberCheck(r.Check);
    state = r.State;
    return r.Accepted;
}

void CountFilterUsage(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    const TCompiledRecordBlocks& blocks = BlockList(K::FilterColumnsLottoEnalotto);
    (void)slot;
    // This counter covers the records of all blocks together, as the compiler stores its total
    // here: 501 means 500 records from the first block and one from the second.
    size_t left = blocks.UsedInLastBlock;
    for (const auto& block : blocks.Blocks) {
        for (size_t r = 0; r < CompiledRecordsPerBlock && left > 0 && block; ++r, --left) {
            const NumberFilterColumn f = DecodeFilterColumn(block.get() + r * FilterColumnRecordBytesLottoEnalotto);
            usage.Row(f.PresenceAllowance, 0);
            if (f.RunInUse)
                usage.Row(f.RunAllowance, 0);
            usage.AddToLink(f.Link, f.Weight);
        }
    }
}

std::unique_ptr<TConditionData> MakeFilterColumns(TConditionKind)
{
    // The memory budget is asked before anything is allocated. A refusal there and a failed
    // allocation both end as a null pointer, which the caller has to expect.
    if (!StoreMemory().Grant(FilterNodeBytesLottoEnalotto))
        return nullptr;
    try {
        return std::make_unique<TFilterColumnsLottoEnalotto>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void ExecFilterColumns(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list)
        return;
    CheckForecastBeforeDialog(game);
    RunFilterColumnsWindowLottoEnalotto(game, *list, state,
                                        [&] { return PrepareFilterColumns(game, kind, data, state); });
}

}  // namespace

NumberKindResult CompileFilterColumnsLottoEnalotto(TFilterNodeList& list, std::span<const uint8_t> forecast,
                                                           int columnSize, TCompiledRecordBlocks& blocks,
                                                           TableMemory& memory)
{
    NumberKindResult r;
    NumberCheck& check = r.Check;
    blocks.KeepFirstBlock();
    // A block has to exist before the walk starts, since records are written into Blocks.back()
    // and a new block is requested only when the current one is full.
    if (blocks.Blocks.empty() && !blocks.AppendBlock(memory)) {
        check.Error(FilterBlockMemoryMessage);
        r.State = ConditionSuspended;
        r.Accepted = false;
        return r;
    }
    size_t total = 0;
    size_t inBlock = 0;
    // Count() is read anew in each round because the end of the loop body may remove a column.
    for (int c = 1; c <= list.Count(); ++c) {
        std::span<uint8_t> node = list.Node(c);
        const std::string column = std::to_string(c);
        if (IsFilterColumnUsedLottoEnalotto(node)) {
            bool stop = false;
            NumberFilterColumn f;
            const std::string value = CutAtBlank(Node::Text(node, Node::ValueAt));
            // The trimmed text goes back into the node, so the list holds exactly what was judged.
            Node::SetText(node, Node::ValueAt, value);
            const auto weight = NumberTextValue(value);
            // A bad value ends the whole walk and later columns stay unchecked, whereas a bad
            // number below is reported and the remaining cells are still read.
            if (!weight || *weight < 0 || *weight > 255) {
                check.Error("Valore " + value + " del Colonna Filtro N. " + column + " non valido !");
                break;
            }
            f.Weight = uint8_t(*weight);
            for (int k = 1; k <= 90; ++k) {
                const std::string cell = CutAtBlank(Node::Cell(node, k));
                if (cell.empty())
                    continue;
                Node::SetCell(node, k, cell);
                const auto v = NumberTextValue(cell);
                const uint8_t* begin = f.Numbers.data();
                const uint8_t* end = begin + f.Count;
                // The range test has to come first: it keeps an empty result from being
                // dereferenced, and without it 257 would pass as 1 after the cast to uint8_t.
                // Refusing repeats also limits Count to the 90 different numbers.
                if (!v || *v < 1 || *v > 90)
                    check.Error("Colonna N. " + column + " , numero non valido : " + cell);
                else if (std::find(forecast.begin(), forecast.end(), uint8_t(*v)) == forecast.end())
                    check.Error("Colonna N. " + column + " , numero non in gioco : " + cell);
                else if (std::find(begin, end, uint8_t(*v)) != end)
                    check.Error("Colonna N. " + column + " , numero ripetuto : " + cell);
                else
                    f.Numbers[f.Count++] = uint8_t(*v);
            }
            // A used column without an accepted number produces no record, and its presences, runs
            // and link are not checked.
            if (f.Count > 0) {
                uint8_t none = 0;
                CompileAllowanceRow(Node::Text(node, Node::PresencesAt), Node::Text(node, Node::PresenceLettersAt), {},
                                    f.PresenceAllowance, -1, none, check);
                if (const int t = FirstBeyond(f.PresenceAllowance, f.Count, columnSize); t >= 0)
                    check.Error("Condizioni sbagliate, Colonna Filtro N. " + column + ", " + std::to_string(t) +
                                " Presenze non ammesse !");
                if (std::all_of(f.PresenceAllowance.begin(), f.PresenceAllowance.end(), [](uint8_t e) { return e == 0; })) {
                    check.Error("Colonna Filtro N. " + column + ", manca la scelta delle Presenze ammesse !");
                    break;
                }
                const std::string runs = Node::Text(node, Node::RunsAt);
                CompileAllowanceRow(runs, Node::Text(node, Node::RunLettersAt), {}, f.RunAllowance, -1, none, check);
                // Unlike the presences, the runs may be left out: an empty text only leaves the
                // run test unused.
                f.RunInUse = runs.empty() ? 0 : 1;
                if (const int t = FirstBeyond(f.RunAllowance, f.Count, columnSize); t >= 0)
                    check.Error("Condizioni sbagliate, Colonna Filtro N. " + column + ", " + std::to_string(t) +
                                " Consecutività non ammesse !"_cp);
                // An empty Link or "0" is no Link; anything else must be a Link 1..255.
                const std::string link = CutAtBlank(Node::Text(node, Node::LinkAt));
                Node::SetText(node, Node::LinkAt, link);
                uint8_t number = 0;
                // An optional without a value compares unequal to 0, so text that is not a number
                // also goes on to ReadConditionLink.
                if (!link.empty() && NumberTextValue(link) != 0 && !ReadConditionLink(link, number)) {
                    check.Error("Link " + link + " del Colonna Filtro N. " + column + " non valido !");
                    stop = true;
                } else {
                    f.Link = number;
                    check.HasRecovery = true;
                }
                if (!stop) {
                    // A new block is requested only when another record needs room, so exactly 500
                    // records stay in one block. inBlock returns to 0 only after the block was
                    // obtained.
                    if (inBlock == CompiledRecordsPerBlock) {
                        if (!blocks.AppendBlock(memory)) {
                            check.Error(FilterBlockMemoryMessage);
                            break;
                        }
                        inBlock = 0;
                    }
                    EncodeFilterColumn(f, blocks.Blocks.back().get() + inBlock * FilterColumnRecordBytesLottoEnalotto);
                    ++inBlock;
                    ++total;
                }
            }
            if (stop)
                break;
        }
        // An empty column after this one goes (the walk takes the one after it next).
        if (c < list.Count() && IsFilterColumnEmptyLottoEnalotto(list.Node(c + 1)))
            list.Remove(c + 1);
    }
    // The total over all blocks is stored, cut at 65535 to fit the 16-bit field.
    blocks.UsedInLastBlock = uint16_t(std::min<size_t>(total, 0xFFFF));
    // One fault anywhere refuses the whole list, even if good records are already in the blocks. A
    // faultless list without records is not an error but leaves the condition not set.
    if (check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (total == 0) {
        r.State = ConditionNotSet;
    }
    return r;
}

void RegisterFilterColumnsLottoEnalottoEditor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(K::FilterColumnsLottoEnalotto);
    hooks.Editor = ExecFilterColumns;
    hooks.Prepare = PrepareFilterColumns;
    hooks.CountUsage = CountFilterUsage;
    // This kind supplies its own factory, so that creating the list goes through the memory
    // budget.
    hooks.MakeData = MakeFilterColumns;
}
