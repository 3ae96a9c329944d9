// Before a Totogol column is generated or tested: the forecast compiled again, the active conditions
// checked and compiled in their fixed order (skipped while the game's conditions are prepared), the
// Links and recovery levels, and the working copies the column tests read.
#pragma once

#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/totogol_conditions.h"

// The condition kind behind each result number 2..24 (the forecast kind for the others).
TConditionKind ConditionKindOfNumberTotogol(int number);

// The kinds in the order their prepare routines run (after the forecast).
std::span<const TConditionKind> CompileOrderTotogol();

// The game's compile: the forecast's prepare routine whenever the forecast is set; every active
// condition's while the conditions are not prepared (a refused condition is reported and suspended
// there, and the others go on); the Links and recovery levels in use; then the conditions count as
// prepared.
bool PrepareAllConditionsTotogol(TGame game);

// The preparation for a run: the compile, the menu marks, and false when the forecast is not in
// force afterwards.
bool PrepareExpansionTotogol(TGame game);

// The working copies of a run after the preparation: each condition's State, the compiled tables,
// the filter columns, the week's percentages and the Links and recovery levels.
TotogolConditionSetup WorkingSetupTotogol(TGame game);
