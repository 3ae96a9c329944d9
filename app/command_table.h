// The command table: every command chosen in a menu, on the status line or on the tool bar, or
// posted by the program, reaches its operation here, in whichever subsystem owns it; a code the table
// does not know goes to the condition dispatcher of the current game's family.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The codes of the table, in the order in which they are tested.
const std::vector<uint16_t>& CommandTableCodes();
// Runs the operation of the code for the current game; false for a code the table does not know.
bool RunTableCommand(uint16_t command);
// What the last table command ran, as its operation's name with its arguments ("SelectGame 4");
// empty when its row has nothing for the current game.
const std::string& LastTableOperation();

// Where a code the table does not know goes while a game is current: the dispatcher of the game's
// family, which answers whether it handled the code. Tests put their own.
using TConditionDispatcher = std::function<bool(int game, uint16_t command)>;
TConditionDispatcher& ConditionDispatcher();
