// The window of the Tris filter columns ("DgColonneFiltroTris"): one column of the list at a time,
// its position among the columns, and the keys and buttons that move through the list, append a
// column, delete the current one, jump to a number and open the edit menu.
#pragma once

#include <functional>

#include "ui/base_dialogs.h"

class TFilterNodeList;

// Stream form: the change-tracking dialog's, then the position text and the group of the cells.
class TFilterColumnsTrisDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TFilterColumnsTrisDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    // "0003 su 0012": the current column and the count.
    void ShowPosition();
    // The fields from the current column, the position shown.
    void ShowCurrent();
    // The fields into the current column.
    void StoreFields();

    TView* PositionText = nullptr;
    TView* InputView = nullptr;

    // While the window runs: the list and the column shown (1..Count).
    TFilterNodeList* List = nullptr;
    int CurrentColumn = 1;
    // The number asked by the go-to box (0 when cancelled), and the edit menu.
    std::function<int()> GoToColumn;
    std::function<void(TFilterColumnsTrisDialog&)> EditMenu;

private:
    void Focus();
    void StepBack();
};

void RegisterFilterColumnsTrisDialogType();
