// What the menu marks show, as the condition store keeps it: the State of a condition kind of a game,
// named by its slot ("Presences1X2Slot", the number games' slots by the game's own), the States of the
// crossed recovery levels and crossed Links, and whether the system carries a comment.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/game.h"

// 0 not set, 1 set and active, 2 set but suspended; 0 for a kind the game does not have.
uint16_t ConditionSlotState(TGame game, std::string_view slotName);
uint16_t CrossedRecoveryLevelStateOf(TGame game);
uint16_t CrossLinkStateOf(TGame game);
bool SystemHasComment(TGame game);
