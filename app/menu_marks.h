// The marks of the game menus: beside every condition kind the right-hand text of its item shows "√"
// when the current system uses it, "?" when it is set but suspended, a blank otherwise. All marks
// live in the menu with hot key P of the menu bar on screen; each item is reached by a fixed path
// of positions.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/game.h"

struct TMenuItem;

// Every mark of the current game: the forecast, recovery-level, crossed recovery-level, Link,
// crossed-Link and comment items, then every condition item of the game's family.
void UpdateConditionMarks();
// The item of one condition kind, named by its slot ("Presences1X2Slot"); a slot of another family,
// or one the current game has no item for, changes nothing.
void MarkConditionSlotItem(std::string_view slotName);
void MarkForecastItem();
void MarkRecoveryLevelsItem();
void MarkCrossedRecoveryLevelsItem();
void MarkLinkItem();
void MarkCrossLinkItem();
// √ while the system carries a comment.
void MarkCommentItem();

// The item at the end of a path such as "3>1>10>1" in menu P of the menu bar; null when any item
// on the way is missing.
TMenuItem* FindMarkedItem(std::string_view path);
// The mark text of a State: 1 "√", 2 "?", anything else a blank.
std::string MarkForState(uint16_t state);

// Where the marks read the States; tests put their own.
struct TMarkSources {
    std::function<uint16_t(TGame game, std::string_view slotName)> SlotState;
    std::function<uint16_t(TGame game)> CrossedRecoveryLevelState;
    std::function<uint16_t(TGame game)> CrossLinkState;
    std::function<bool(TGame game)> HasComment;
};
TMarkSources& MarkSources();
// The condition store's own.
TMarkSources StoreMarkSources();

// One marked condition item: its slot, and its path in the family's menus (for the sign games
// Totocalcio's and Totip's); an empty path where the game has no item.
enum class TMarkFamily : uint8_t { SignGames, Totogol, Tris, NumberGames };
TMarkFamily MarkFamilyOfGame(TGame game);

struct TConditionMarkRow {
    std::string_view Slot;
    TMarkFamily Family;
    std::string_view Path;
    std::string_view TotipPath;  // the sign games only
};
std::span<const TConditionMarkRow> ConditionMarkRows();
