// The condition commands of the four game families: a code that the command table does not know
// goes to the dispatcher of the current game's family, which opens the kind's dialog on its data
// object (made for the dialog when the kind is not set, and dropped again when it is still not set
// afterwards), the family's summary, or an analysis window.
#pragma once

#include <cstdint>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/condition_window_services.h"
#include "core/game.h"

enum class TConditionCommandAction : uint8_t {
    Forecast,  // the forecast's menu code or its second code
    Own,       // a kind with its own data object
    Group,     // the Futuro and Section groups with their sub-kinds, the Totip match pairs
    SubKind,   // a sub-kind of a group: its object exists while the group is set
    Summary,   // 144
    Window,    // an analysis window or tool
};

struct TConditionCommand {
    uint16_t Code = 0;
    TConditionCommandAction Action = TConditionCommandAction::Own;
    TConditionKind Kind{};            // Forecast, Own, Group, SubKind
    TConditionWindow Window{};        // Window
    uint8_t WindowKind = 0;           // the kind byte of a window, 0 none
    bool MenuCode = false;            // the forecast's menu code
};

// The family's table, in code order; null for a code the family does not know.
const std::vector<TConditionCommand>& ConditionCommands(TConditionFamily family);
const TConditionCommand* FindConditionCommand(TConditionFamily family, uint16_t code);

// True when the family's dispatcher handled the command (for game 1..6; false for 0).
bool HandleConditionCommand(TGame game, uint16_t command);
// The four dispatchers, for CurrentGame.
bool HandleConditionCommand1X2(uint16_t command);
bool HandleConditionCommandTotogol(uint16_t command);
bool HandleConditionCommandTris(uint16_t command);
bool HandleConditionCommandLottoEnalotto(uint16_t command);

// What a forecast command did to the forecast menu's default item.
enum class TForecastMenuDefault : uint8_t { Unchanged, First, Second };
TForecastMenuDefault HandleForecastCommand(TGame game, uint16_t command);

// The menu entry of a condition kind (the common part of every Exec...Dialog): an active condition
// is only suspended; otherwise the kind's editor runs on its data object. Then the Links are
// recounted and the kind's menu mark refreshed.
void ExecConditionDialog(TGame game, TConditionKind kind);
// The forecast's menu entry: its editor runs on the forecast object, the mark is refreshed.
void ExecForecastDialog(TGame game);

extern const char* const ConditionMemoryMessage;
