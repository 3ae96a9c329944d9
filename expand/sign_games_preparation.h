// Before a column of Totocalcio or Totip is generated or tested: the forecast compiled again, the
// active conditions checked and compiled in their fixed order (skipped while the game's conditions
// are prepared), the Links and recovery levels, and the working copies the column tests read.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/sign_conditions.h"

// The condition kind behind each condition number 2..31 of the sign games (29 and the numbers
// outside have none: the forecast kind is given back for them).
TConditionKind ConditionKindOfNumber1X2(int number);
bool HasConditionKind1X2(int number);

// The compile order: the kinds' prepare routines run in this order (after the forecast).
std::span<const int> CompileOrder1X2();

extern const char* const FuturoWithoutPercentagesMessage;
extern const char* const SectionWithoutPercentagesMessage;

// The game's compile: the forecast's prepare routine whenever the forecast is set; every active
// condition's when the game's conditions are not prepared (a refused condition is reported and
// suspended there, and the others go on); the Links and recovery levels in use; then the
// conditions count as prepared. False only when a Futuro or Section group finds no technical
// percentages (the conditions then stay unprepared).
bool PrepareAllConditions1X2(TGame game);

// The game's preparation for a run: the compile, the menu marks, and false when the forecast is not
// in force afterwards (it was refused, or never entered).
bool PrepareExpansion1X2(TGame game);

// The working copies of a run of the game after its preparation: each condition's State, the Links
// and recovery levels in use, the tests of the tables and the remaining-condition flags of the
// option word.
SignConditionSetup WorkingSetup1X2(TGame game, uint16_t options);
