// The window of the Totogol filter columns ("DgColonneFiltroTotogol"): one column at a time, with its
// position among the columns, the keys and buttons that page through the list, append, delete and
// jump, the edit menu of the block commands and the save and load of the list's files; and the menu
// entry that runs it until the columns are accepted.
#pragma once

#include <cstdint>

#include "conditions/filter_column_window.h"
#include "core/game.h"

// Stream form (9106): the one-column window's; its position text at (33,1)-(45,2), its InputView the
// cluster of boxes 1..16, which takes the focus after a move.
class TFilterColumnsTotogolDialog : public TOneFilterColumnWindow {
public:
    TFilterColumnsTotogolDialog(const TRect& bounds, std::string_view title);
    TFilterColumnsTotogolDialog(StreamableInit, TStream& s);

    // The edit menu's item 0..7 on the list.
    void RunEditItem(int item);

protected:
    TRect PositionBounds() const override { return TRect(33, 1, 45, 2); }
    void Focus() override;
    int AskGoTo() override;
    void RunEditMenu() override;
};

void RegisterFilterColumnsTotogolDialogType();

// The menu entry (command 117): the window until the check accepts the columns or the user leaves.
void ExecFilterColumnsTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The list's constructor, check, Link counter and editor, and the window's stream type.
void RegisterFilterColumnsTotogol();
