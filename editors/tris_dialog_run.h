// What the Tris condition editors share: the race header and the horse grid inserted into every
// Tris dialog, and the menu entry's dialog loop (the forecast checked first, then the dialog run on
// the condition's record until its check accepts or the user cancels).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "conditions/short_string.h"
#include "core/game.h"

class TConditionData;
class TDialog;
class TGroup;

// The race number and date, its three text lines, its metres and its starters at the top left.
void InsertRaceHeaderTris(TGroup& dialog);
// Horses 1..15 and 16..30 in two columns of rows 2..16, each with its forecast signs.
void InsertHorseGridTris(TGroup& dialog);

// The texts of the header, in its order (for the tests and the dialogs).
std::array<std::string, 6> RaceHeaderTextsTris();

// Runs the current forecast's check, with its messages (the condition editors do so before their
// dialog, so that the grid shows what is in force).
void PrepareCurrentForecastTris(TGame game);

using TTrisPrepareCall = std::function<bool()>;
// Cancel keeps the record and the state as the last check left them. The forecast's own dialog has
// neither the check before it nor the grid.
void RunTrisConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TTrisPrepareCall& prepare);

// The recovery level of a field whose first character counts (0 when empty or not a level).
uint8_t RecoveryFieldLevel(const std::string& field);
// A whole text of decimal digits as a number; false for an empty text or any other character.
bool ReadWholeNumber(const std::string& text, long& value);
