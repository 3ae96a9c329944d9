// The keys, the paging and the run that every filter-column window shares.
#include "conditions/filter_column_window.h"

#include "conditions/condition_kinds.h"
#include "conditions/condition_store.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/stream.h"
#include "ui/message_box.h"

// Lets the user page through a list of filter columns, with the dialog's fields standing for the
// node at Position, counted from 1. Each move first writes the fields back with StoreFields, then
// changes Position, then loads the new node through ShowMoved; moving before storing would write
// the edits into the wrong node. RunFilterColumnWindow repeats the dialog until it is accepted or
// abandoned and then detaches List, without which the window acts as a plain dialog.
void TFilterColumnWindow::StoreFields()
{
    if (List)
        GetData(List->Node(Position).data());
}

void TFilterColumnWindow::DropEmptyLast(int leaving)
{
    // Only the last column can go, and never the first, so the list keeps at least one node. An
    // empty column 2 of 3 stays.
    if (leaving > 1 && leaving == List->Count() && rules_.IsEmpty(List->Kind(), Game, List->Node(leaving)))
        List->RemoveAt(leaving);
}

std::vector<uint8_t> TFilterColumnWindow::ClearedFields()
{
    return rules_.Cleared(List->Kind(), Game, DataSize());
}

void TFilterColumnWindow::DeleteCurrent()
{
    // Position does not change, so deleting column 2 of 5 shows the former column 3 as 2 of 4. The
    // last column is not removed: only its fields are cleared, and the node follows at the next
    // StoreFields.
    if (Position < List->Count()) {
        List->RemoveAt(Position);
        ShowCurrent();
        return;
    }
    std::vector<uint8_t> cleared = ClearedFields();
    SetData(cleared.data());
}

void TFilterColumnWindow::HandleEvent(TEvent& event)
{
    if (!List) {
        TChangeTrackingDialog::HandleEvent(event);
        return;
    }
    // The derived window gets the first look and can take over any event, even the paging keys.
    if (HandleOwnCommand(event))
        return;
    const bool key = event.What == evKeyDown;
    const bool command = event.What == evCommand;
    bool moved = false;
    if (key && event.KeyCode == kbHome) {
        StoreFields();
        DropEmptyLast(Position);
        MoveTo(1);
        moved = true;
    } else if (key && event.KeyCode == kbEnd) {
        StoreFields();
        MoveToLast();
        moved = true;
    } else if ((key && event.CharCode() == '+') || (command && event.Command == cmNextFilterColumn)) {
        // Has to come before IsUsed, which judges the stored node and not the fields on screen.
        StoreFields();
        if (Position < List->Count()) {
            MoveTo(Position + 1);
        } else if (rules_.IsUsed(List->Kind(), Game, List->Node(Position))) {
            // A column is added only after a used last one, so pressing plus on an unused last
            // column stays there.
            if (!List->Append(rules_.Memory())) {
                rules_.SayNoMemoryForNew(List->Kind());
                return;
            }
            rules_.StartAppended(List->Kind(), Game, List->Node(Position), List->Node(Position + 1));
            MoveTo(Position + 1);
        }
        moved = true;
    } else if (((key && event.CharCode() == '-') || (command && event.Command == cmPreviousFilterColumn)) &&
               Position > 1) {
        StoreFields();
        const int leaving = Position;
        MoveTo(Position - 1);
        DropEmptyLast(leaving);
        moved = true;
    } else if (command && event.Command == cmGoToFilterColumn) {
        const int k = AskGoTo();
        StoreFields();
        if (k > 0 && k < Position) {
            const int leaving = Position;
            // Steps back by one first, so that the column left behind can be dropped while it is
            // not the current one. From 5 to 2 the path is 4, drop 5 if it is last and empty, then
            // 2.
            MoveTo(Position - 1);
            DropEmptyLast(leaving);
            MoveTo(k);
        } else if (k > Position && k <= List->Count()) {
            MoveTo(k);
        }
        moved = true;
    } else if (command && event.Command == cmEditFilterColumns) {
        RunEditMenu();
        Modified = true;
        if (Owner)
            Message(Owner, evBroadcast, cmFilterWindowChanged, this);
        ClearEvent(event);
    } else if (command && event.Command == cmDeleteFilterColumn) {
        DeleteCurrent();
        ClearEvent(event);
    }
    if (moved) {
        ShowMoved();
        ClearEvent(event);
    }
    // A handled event was cleared above, so the base class finds nothing left to act on.
    TChangeTrackingDialog::HandleEvent(event);
}

TOneFilterColumnWindow::TOneFilterColumnWindow(StreamableInit, TStream& s, const TFilterElementRules& rules)
    : TFilterColumnWindow(streamableInit, s, rules)
{
    // The read order must match the write order in Store.
    s.GetSubViewPtr(PositionText);
    s.GetSubViewPtr(InputView);
}

void TOneFilterColumnWindow::Store(TStream& s) const
{
    TFilterColumnWindow::Store(s);
    s.PutSubViewPtr(PositionText);
    s.PutSubViewPtr(InputView);
}

void TOneFilterColumnWindow::ShowPosition()
{
    TRect r = PositionBounds();
    if (PositionText) {
        // The new text takes over the old one's bounds, which keeps a place loaded from the
        // stream; PositionBounds serves only when there is no text yet.
        r = PositionText->GetBounds();
        Delete(PositionText);
        delete PositionText;
    }
    PositionText = new TStaticText(r, FilterColumnPositionText(Position, List ? List->Count() : 1));
    Insert(PositionText);
    DrawView();
}

void TOneFilterColumnWindow::ShowCurrent()
{
    ShowPosition();
    if (List)
        SetData(List->Node(Position).data());
}

void TOneFilterColumnWindow::ShowMoved()
{
    ShowCurrent();
    Focus();
}

void RunFilterColumnWindow(TFilterColumnWindow& window, uint16_t& state, const TFilterWindowRunRules& rules,
                           const std::function<bool()>& check)
{
    if (!TProgram::Desktop)
        return;
    for (bool afresh = true;;) {
        if (afresh) {
            window.ShowFromFirst();
            window.Modified = false;
        }
        afresh = true;
        if (TProgram::Desktop->ExecView(&window) != cmCancel) {
            window.StoreFields();
            if ((rules.SuspendedMarksChanged && state == ConditionSuspended) || window.Modified)
                MarkSystemChanged(window.Game);
            // A failed check runs the dialog again from the first column, with Modified reset; the
            // fields are already stored.
            if (check())
                break;
            continue;
        }
        if (!window.Modified)
            break;
        const uint16_t answer =
            AppMessageBox("Vuoi veramente abbandonare i cambiamenti effettuati ?", mfWarning | mfYesButton | mfNoButton);
        // The two rules differ when the box is closed without a yes or no: BackOnlyOnNo then
        // leaves the window, the other returns to it.
        if (rules.BackOnlyOnNo ? answer != cmNo : answer == cmYes)
            break;
        // Saves the edits on screen before the dialog reloads its fields from the list.
        window.StoreFields();
        if (rules.BackWhereItWas) {
            window.ShowCurrent();
            afresh = false;
        }
    }
    window.List = nullptr;
}
