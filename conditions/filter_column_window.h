// What every filter-column window shares (the sign games' filter lists, the filter columns of Totogol,
// Tris, Enalotto and Lotto): the list and the element shown, the keys and buttons that page through
// the list (Home, End, "+", "-" and the go-to box), a new element after the last one used, the delete
// of the element shown and the edit menu; the window of one element at a time with its position text;
// and the run of a window until its list is accepted or its changes are given up.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/filter_column_commands.h"
#include "conditions/filter_node_list.h"
#include "core/game.h"
#include "ui/base_dialogs.h"

class TableMemory;

// What the elements of a kind of list are to its window: whether an element is empty (the last one,
// left behind empty, goes) or used ("+" on the last one appends a new one only when it is used), how
// the new one starts from the last, the fields of the last one cleared by the delete (the node keeps
// its data until they are stored), the memory the nodes come from and the message when it refuses
// one.
struct TFilterElementRules {
    bool (*IsEmpty)(TConditionKind kind, TGame game, std::span<const uint8_t> node);
    bool (*IsUsed)(TConditionKind kind, TGame game, std::span<const uint8_t> node);
    void (*StartAppended)(TConditionKind kind, TGame game, std::span<const uint8_t> last, std::span<uint8_t> fresh);
    std::vector<uint8_t> (*Cleared)(TConditionKind kind, TGame game, size_t dataSize);
    TableMemory& (*Memory)();
    void (*SayNoMemoryForNew)(TConditionKind kind);
};

class TFilterColumnWindow : public TChangeTrackingDialog {
public:
    TFilterColumnWindow(const TRect& bounds, std::string_view title, const TFilterElementRules& rules)
        : TChangeTrackingDialog(bounds, title), rules_(rules)
    {
    }
    TFilterColumnWindow(StreamableInit, TStream& s, const TFilterElementRules& rules)
        : TChangeTrackingDialog(streamableInit, s), rules_(rules)
    {
    }

    void HandleEvent(TEvent& event) override;

    // While the window runs: the list, the game and the element shown (1..Count).
    TFilterNodeList* List = nullptr;
    TGame Game = TGame::None;
    int Position = 1;

    // The fields into the element shown.
    virtual void StoreFields();
    // The element shown into the fields, and its position.
    virtual void ShowCurrent() = 0;
    // The window on its first element as a run shows it first.
    virtual void ShowFromFirst()
    {
        Position = 1;
        ShowCurrent();
    }

protected:
    // The window after a move: the element shown, with the focus on its fields.
    virtual void ShowMoved() = 0;
    // The number the go-to box asks (0 when cancelled), and the edit menu asked and run.
    virtual int AskGoTo() = 0;
    virtual void RunEditMenu() = 0;
    // The delete: the element shown goes, or the fields of the last one are cleared.
    virtual void DeleteCurrent();
    std::vector<uint8_t> ClearedFields();
    // A move to another element (a window of several elements scrolls them), and to the last.
    virtual void MoveTo(int position) { Position = position; }
    virtual void MoveToLast() { MoveTo(List->Count()); }
    // A command of the window's own; true when handled.
    virtual bool HandleOwnCommand(TEvent& /*event*/) { return false; }

private:
    void DropEmptyLast(int leaving);
    const TFilterElementRules& rules_;
};

// A window of one element at a time, with its position text ("0003 su 0012") and the group of the
// element's fields that takes the focus after a move. Stream form: the change-tracking dialog's, then
// PositionText and InputView as references to its subviews.
class TOneFilterColumnWindow : public TFilterColumnWindow {
public:
    using TFilterColumnWindow::TFilterColumnWindow;
    TOneFilterColumnWindow(StreamableInit, TStream& s, const TFilterElementRules& rules);
    void Store(TStream& s) const override;

    TView* PositionText = nullptr;
    TView* InputView = nullptr;

    void ShowPosition();
    void ShowCurrent() override;

protected:
    void ShowMoved() override;
    // Where the position text goes when the window has none yet.
    virtual TRect PositionBounds() const = 0;
    // The focus on the fields after a move.
    virtual void Focus() = 0;
};

// How a window's run treats a cancel with changes and a confirmation.
struct TFilterWindowRunRules {
    // The answer to "abandon the changes?" that goes back to the window: only "No" (else any but "Yes").
    bool BackOnlyOnNo = false;
    // Back in the window where the user was, the changes still counted (else from the first element,
    // afresh).
    bool BackWhereItWas = false;
    // A confirmed list whose condition was suspended marks the system changed, changed or not.
    bool SuspendedMarksChanged = true;
};

// The window run on its list and game until check() accepts what the user confirmed, or the user
// gives the changes up; state is the kind's State.
void RunFilterColumnWindow(TFilterColumnWindow& window, uint16_t& state, const TFilterWindowRunRules& rules,
                           const std::function<bool()>& check);
