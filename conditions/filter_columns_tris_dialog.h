// The window of the Tris filter columns ("DgColonneFiltroTris"): one column of the list at a time,
// its position among the columns, and the keys and buttons that move through the list, append a
// column, delete the current one, jump to a number and open the edit menu.
#pragma once

#include <functional>

#include "conditions/filter_column_window.h"

class TFilterNodeList;

// Stream form (9107): the one-column window's; its position text at (33,1)-(45,2) unless its resource
// puts it elsewhere, its InputView the group of the cells.
class TFilterColumnsTrisDialog : public TOneFilterColumnWindow {
public:
    TFilterColumnsTrisDialog(const TRect& bounds, std::string_view title);
    TFilterColumnsTrisDialog(StreamableInit, TStream& s);

    // The fields into the current column: its data part, the chain words after it staying.
    void StoreFields() override;

    // The number asked by the go-to box (0 when cancelled), and the edit menu.
    std::function<int()> GoToColumn;
    std::function<void(TFilterColumnsTrisDialog&)> EditMenu;

protected:
    TRect PositionBounds() const override { return TRect(33, 1, 45, 2); }
    void Focus() override;
    int AskGoTo() override { return GoToColumn ? GoToColumn() : 0; }
    void RunEditMenu() override;
};

void RegisterFilterColumnsTrisDialogType();
