// The window of the Tris filter columns.
#include "conditions/filter_columns_tris_dialog.h"

#include <vector>

#include "conditions/filter_column_node_tris.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/table_memory.h"
#include "tv/message_box.h"
#include "tv/static_text.h"
#include "tv/stream.h"
#include "tv/streamable.h"
#include "ui/program_commands.h"

namespace {

using FilterNodeTris::LinkAt;
using FilterNodeTris::ValueAt;

// Gives the shared one-column window what is particular to Tris. Both constructors hand the base
// the same rule table, which tells when a column is empty or used and what a new or cleared one
// holds. StoreFields carries the dialog's fields into the node at Position, while the go-to number
// and the edit menu come from callbacks that the owner sets.
const char* const NewColumnMemoryMessage = "Memoria insufficiente per una nuova Colonna Filtro !";

// A new column takes the Link of the last and the value 1; a cleared one has Link 0 and value 1.
const TFilterElementRules trisColumns = {
    [](TConditionKind, TGame, std::span<const uint8_t> node) { return IsFilterColumnEmptyTris(node); },
    [](TConditionKind, TGame, std::span<const uint8_t> node) { return IsFilterColumnUsedTris(node); },
    [](TConditionKind, TGame, std::span<const uint8_t> last, std::span<uint8_t> fresh) {
        SetShortTextAt(fresh, LinkAt, 3, ShortTextAt(last, LinkAt, 3));
        SetShortTextAt(fresh, ValueAt, 3, "1");
    },
    [](TConditionKind, TGame, size_t dataSize) {
        // The larger of the two sizes is taken so that the Link and value texts fit even when the
        // data size passed in is small or zero.
        std::vector<uint8_t> blank(std::max<size_t>(dataSize, FilterNodeTris::Bytes), 0);
        SetShortTextAt(blank, LinkAt, 3, "0");
        SetShortTextAt(blank, ValueAt, 3, "1");
        return blank;
    },
    DefaultTableMemory,
    [](TConditionKind) { ShowConditionMessage(NewColumnMemoryMessage, mfError | mfOKButton); },
};

}  // namespace

TFilterColumnsTrisDialog::TFilterColumnsTrisDialog(const TRect& bounds, std::string_view title)
    : TOneFilterColumnWindow(bounds, title, trisColumns)
{
    Game = TGame::Tris;
}

TFilterColumnsTrisDialog::TFilterColumnsTrisDialog(StreamableInit, TStream& s)
    : TOneFilterColumnWindow(streamableInit, s, trisColumns)
{
    Game = TGame::Tris;
}

void TFilterColumnsTrisDialog::StoreFields()
{
    if (!List)
        return;
    // GetData writes as many bytes as the dialog has data, which can be more than the node holds,
    // so it works on a buffer sized for the larger. Starting from the node's own bytes keeps
    // whatever the fields do not write.
    std::vector<uint8_t> fields(std::max<size_t>(DataSize(), List->Node(Position).size()), 0);
    std::copy(List->Node(Position).begin(), List->Node(Position).end(), fields.begin());
    GetData(fields.data());
    std::copy_n(fields.begin(), std::min<size_t>(DataSize(), FilterNodeTris::ChainAt), List->Node(Position).begin());
}

// The group of the cells takes the focus, on its first cell.
void TFilterColumnsTrisDialog::Focus()
{
    auto* group = dynamic_cast<TGroup*>(InputView);
    if (!group)
        return;
    group->Select();
    TView* first = nullptr;
    // The walk goes on after a match, so the test on first keeps the earliest selectable view and
    // not the last.
    group->ForEachInserted([&first](TView* v) {
        if (!first && (v->Options & ofSelectable))
            first = v;
    });
    if (first)
        first->Select();
}

void TFilterColumnsTrisDialog::RunEditMenu()
{
    if (EditMenu)
        EditMenu(*this);
    // The menu may have changed the list or the position, so the column is shown again.
    ShowCurrent();
}

void RegisterFilterColumnsTrisDialogType()
{
    if (AlreadyRegistered<RegisterFilterColumnsTrisDialogType>())
        return;
    RegisterType<TFilterColumnsTrisDialog>(9107);
}
