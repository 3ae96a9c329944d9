// The command table: every command chosen in a menu, on the status line or on the tool bar, or
// posted by the program, reaches its operation here, in whichever subsystem owns it; a code the table
// does not know goes to the condition dispatcher of the current game's family.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "ui/hook.h"

// The codes of the table, in the order in which they are tested.
const std::vector<uint16_t>& CommandTableCodes();
// Runs the operation of the code for the current game; false for a code the table does not know.
bool RunTableCommand(uint16_t command);
// A routine as the table names what it ran: the identity of a routine of the program (a function or
// a member of the application, RoutineId<&ExpandSystem>()) or of a hook.
template <auto Routine>
const void* RoutineId()
{
    static const char id = 0;
    return &id;
}
inline const void* RoutineId(const THookBase& hook)
{
    return &hook;
}

// What the last table command ran: the routine and its arguments as text, separated by blanks
// ("4" for SelectGame of Totogol); nothing when its row has nothing for the current game.
struct TTableOperation {
    const void* Routine = nullptr;
    std::string Arguments;
    friend bool operator==(const TTableOperation&, const TTableOperation&) = default;
};
const TTableOperation& LastTableOperation();

// Command 2103 asks before the system is cleared: true for Yes.
bool ConfirmClearSystem();

// Where a code the table does not know goes while a game is current: the dispatcher of the game's
// family, which answers whether it handled the code. Tests put their own.
using TConditionDispatcher = std::function<bool(TGame game, uint16_t command)>;
TConditionDispatcher& ConditionDispatcher();
