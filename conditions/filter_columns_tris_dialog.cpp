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

constexpr uint16_t cmNextColumn = 7001;
constexpr uint16_t cmPreviousColumn = 230;
constexpr uint16_t cmGoToColumn = 11001;
constexpr uint16_t cmEditColumns = 11002;
constexpr uint16_t cmDeleteColumn = 813;
constexpr uint16_t cmIndicatorsChanged = 900;
using FilterNodeTris::LinkAt;
using FilterNodeTris::ValueAt;

const char* const NewColumnMemoryMessage = "Memoria insufficiente per una nuova Colonna Filtro !";

}  // namespace

TFilterColumnsTrisDialog::TFilterColumnsTrisDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s)
{
    s.GetSubViewPtr(PositionText);
    s.GetSubViewPtr(InputView);
}

void TFilterColumnsTrisDialog::Store(TStream& s) const
{
    TChangeTrackingDialog::Store(s);
    s.PutSubViewPtr(PositionText);
    s.PutSubViewPtr(InputView);
}

void TFilterColumnsTrisDialog::ShowPosition()
{
    if (!List)
        return;
    TRect r(33, 1, 45, 2);
    if (PositionText) {
        r = PositionText->GetBounds();
        Delete(PositionText);
        delete PositionText;
    }
    PositionText = new TStaticText(r, FilterColumnPositionText(CurrentColumn, List->Count()));
    Insert(PositionText);
    DrawView();
}

void TFilterColumnsTrisDialog::ShowCurrent()
{
    if (!List)
        return;
    ShowPosition();
    SetData(List->Node(CurrentColumn).data());
}

void TFilterColumnsTrisDialog::StoreFields()
{
    if (!List)
        return;
    // The dialog's fields are the node's data part; the chain words after it stay.
    std::vector<uint8_t> fields(std::max<size_t>(DataSize(), List->Node(CurrentColumn).size()), 0);
    std::copy(List->Node(CurrentColumn).begin(), List->Node(CurrentColumn).end(), fields.begin());
    GetData(fields.data());
    std::copy_n(fields.begin(), std::min<size_t>(DataSize(), FilterNodeTris::ChainAt), List->Node(CurrentColumn).begin());
}

// The group of the cells takes the focus, on its first cell.
void TFilterColumnsTrisDialog::Focus()
{
    auto* group = dynamic_cast<TGroup*>(InputView);
    if (!group)
        return;
    group->Select();
    TView* first = nullptr;
    group->ForEachInserted([&first](TView* v) {
        if (!first && (v->Options & ofSelectable))
            first = v;
    });
    if (first)
        first->Select();
}

// One column back; the column left goes when it is empty and the last.
void TFilterColumnsTrisDialog::StepBack()
{
    const int left = CurrentColumn;
    --CurrentColumn;
    if (left == List->Count() && left > 1 && IsFilterColumnEmptyTris(List->Node(left)))
        List->Remove(left);
}

void TFilterColumnsTrisDialog::HandleEvent(TEvent& event)
{
    if (!List) {
        TChangeTrackingDialog::HandleEvent(event);
        return;
    }
    bool handled = false;
    const bool key = event.What == evKeyDown;
    const bool command = event.What == evCommand;
    if (key && event.KeyCode == kbHome) {
        StoreFields();
        const int count = List->Count();
        if (count > 1 && CurrentColumn == count && IsFilterColumnEmptyTris(List->Node(count)))
            List->Remove(count);
        CurrentColumn = 1;
        handled = true;
    } else if (key && event.KeyCode == kbEnd) {
        StoreFields();
        CurrentColumn = List->Count();
        handled = true;
    } else if ((key && event.CharCode() == '+') || (command && event.Command == cmNextColumn)) {
        StoreFields();
        if (CurrentColumn < List->Count()) {
            ++CurrentColumn;
        } else if (IsFilterColumnUsedTris(List->Node(CurrentColumn))) {
            const std::string link = ShortTextAt(List->Node(CurrentColumn), LinkAt, 3);
            if (!List->Append(DefaultTableMemory())) {
                ShowConditionMessage(NewColumnMemoryMessage, mfError | mfOKButton);
                return;
            }
            ++CurrentColumn;
            SetShortTextAt(List->Node(CurrentColumn), LinkAt, 3, link);
            SetShortTextAt(List->Node(CurrentColumn), ValueAt, 3, "1");
        }
        handled = true;
    } else if (((key && event.CharCode() == '-') || (command && event.Command == cmPreviousColumn)) &&
               CurrentColumn > 1) {
        StoreFields();
        StepBack();
        handled = true;
    } else if (command && event.Command == cmGoToColumn) {
        const int k = GoToColumn ? GoToColumn() : 0;
        StoreFields();
        if (k > 0 && k < CurrentColumn) {
            StepBack();
            while (CurrentColumn > k)
                --CurrentColumn;
        } else if (k > CurrentColumn && k <= List->Count()) {
            CurrentColumn = k;
        }
        handled = true;
    } else if (command && event.Command == cmEditColumns) {
        if (EditMenu)
            EditMenu(*this);
        Modified = true;
        if (Owner)
            Message(Owner, evBroadcast, cmIndicatorsChanged, this);
        ClearEvent(event);
        ShowCurrent();
        return;
    } else if (command && event.Command == cmDeleteColumn) {
        if (CurrentColumn < List->Count()) {
            List->Remove(CurrentColumn);
            ShowCurrent();
        } else {
            std::vector<uint8_t> blank(std::max<size_t>(DataSize(), FilterNodeTris::Bytes), 0);
            SetShortTextAt(blank, LinkAt, 3, "0");
            SetShortTextAt(blank, ValueAt, 3, "1");
            SetData(blank.data());
        }
        ClearEvent(event);
        return;
    }
    if (handled) {
        ClearEvent(event);
        ShowCurrent();
        Focus();
    }
    TChangeTrackingDialog::HandleEvent(event);
}

void RegisterFilterColumnsTrisDialogType()
{
    if (AlreadyRegistered<RegisterFilterColumnsTrisDialogType>())
        return;
    RegisterType<TFilterColumnsTrisDialog>(9107);
}
