// The window of the filter columns of Enalotto and Lotto ("DgColonneFiltroEnaLotto"): one column at a
// time with its position, moved through with Home, End, "+" and "-", a jump, a new column at the end,
// the delete of the current one, a number group added to it, and the edit menu of the list (copy,
// move, delete and insert columns, change their presences, save and load them as a filter-list file
// or a column file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "conditions/filter_column_window.h"
#include "core/game.h"
#include "ui/hook.h"

class TFilterNodeList;

// The number group button, beside the buttons every filter-column window has.
enum : uint16_t { cmNumberGroup = 112 };

// Stream form (9108): the one-column window's; its position text at (49,1)-(61,2), its InputView the
// group of the number cells. The data record is the data part of a node (326 bytes).
class TFilterColumnsLottoEnalottoDialog : public TOneFilterColumnWindow {
public:
    TFilterColumnsLottoEnalottoDialog(const TRect& bounds, std::string_view title);
    TFilterColumnsLottoEnalottoDialog(StreamableInit, TStream& s);

    // The edit menu's commands (item 0..7 of "DgEditCol").
    void RunEditItem(int item);

protected:
    TRect PositionBounds() const override { return TRect(49, 1, 61, 2); }
    void Focus() override;
    int AskGoTo() override;
    void RunEditMenu() override;
    bool HandleOwnCommand(TEvent& event) override;
};

void RegisterFilterColumnsWindowTypes();

// The window run on the list from its first column until check() accepts what the user confirmed or
// the user gives the changes up; state is the kind's State (a suspended list marks the system changed
// when confirmed).
void RunFilterColumnsWindowLottoEnalotto(TGame game, TFilterNodeList& list, uint16_t& state,
                                         const std::function<bool()>& check);

// The messages of the edit commands.
extern const char* const SingleColumnDeleteMessage;
extern const char* const SingleColumnMoveMessage;
extern const char* const AllColumnsDeleteMessage;
extern const char* const WrongDeleteIntervalMessage;
extern const char* const WrongCopyIntervalMessage;
extern const char* const CopyBeyondLastMessage;
extern const char* const WrongIntervalMessage;
extern const char* const WrongLoadStartMessage;
extern const char* const NewColumnMemoryMessage;
extern const char* const AddColumnsMemoryMessage;
extern const char* const LoadColumnsMemoryMessage;
