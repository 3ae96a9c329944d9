// The condition commands of the four game families: a code that the command table does not know
// goes to the dispatcher of the current game's family.
#pragma once

#include <cstdint>

// True when the family's dispatcher handled the command.
bool HandleConditionCommand(int game, uint16_t command);
