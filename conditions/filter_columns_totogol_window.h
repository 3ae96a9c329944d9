// The window of the Totogol filter columns ("DgColonneFiltroTotogol"): one column at a time, with its
// position among the columns, the keys and buttons that page through the list, append, delete and
// jump, the edit menu of the block commands and the save and load of the list's files; and the menu
// entry that runs it until the columns are accepted.
#pragma once

#include <cstdint>

#include "conditions/filter_column_commands.h"
#include "conditions/filter_node_list.h"
#include "core/game.h"
#include "ui/base_dialogs.h"


// Stream form (9106): the change-tracking dialog's, then PositionText and InputView as references
// to its subviews.
class TFilterColumnsTotogolDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TFilterColumnsTotogolDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    // "0003 su 0012" at (33,1)-(45,2).
    TView* PositionText = nullptr;
    // The cluster of boxes 1..16, which takes the focus after a move.
    TView* InputView = nullptr;

    // While the window runs: the list and the position of the column shown (1..Count).
    TFilterNodeList* List = nullptr;
    TGame Game = TGame::Totogol;
    int Position = 1;

    // The fields into the column shown, and the column shown with its position.
    void StoreFields();
    void ShowColumn();
    void ShowPosition();
    void FocusBoxes();
    // The edit menu's item 0..7 on the list.
    void RunEditItem(int item);
};

void RegisterFilterColumnsTotogolDialogType();

// The menu entry (command 117): the window until the check accepts the columns or the user leaves.
void ExecFilterColumnsTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The list's constructor, check, Link counter and editor, and the window's stream type.
void RegisterFilterColumnsTotogol();
