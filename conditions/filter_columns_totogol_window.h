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
    TFilterColumnsTotogolDialog(const TRect& bounds, std::string_view title) : TOneFilterColumnWindow(bounds, title)
    {
        Game = TGame::Totogol;
    }
    TFilterColumnsTotogolDialog(StreamableInit, TStream& s) : TOneFilterColumnWindow(streamableInit, s)
    {
        Game = TGame::Totogol;
    }

    // The edit menu's item 0..7 on the list.
    void RunEditItem(int item);

protected:
    TRect PositionBounds() const override { return TRect(33, 1, 45, 2); }
    void Focus() override;
    bool IsEmptyNode(std::span<const uint8_t> node) const override;
    bool IsUsedNode(std::span<const uint8_t> node) const override;
    void StartAppendedNode(std::span<const uint8_t> last, std::span<uint8_t> fresh) const override;
    TableMemory& NodeMemory() const override;
    void SayNoMemoryForNew() const override;
    int AskGoTo() override;
    void RunEditMenu() override;
    std::vector<uint8_t> ClearedFields() override;
};

void RegisterFilterColumnsTotogolDialogType();

// The menu entry (command 117): the window until the check accepts the columns or the user leaves.
void ExecFilterColumnsTotogolDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The list's constructor, check, Link counter and editor, and the window's stream type.
void RegisterFilterColumnsTotogol();
