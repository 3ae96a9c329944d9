// Tris in the table of the expansion's families: its compile order, its preparation, its job over
// the three placing lists and what the run does for it before and after the loop.
#pragma once

#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/expansion_family.h"
#include "expand/tris_expansion.h"

const TExpansionFamily& TrisFamily();

// The condition kind of each condition number 3..15 and 19 of Tris; the forecast kind for the
// numbers without one.
TConditionKind ConditionKindOfNumberTris(int number);
// The kinds' compile order, after the forecast.
std::span<const TConditionKind> CompileOrderTris();

// The compile of Tris: the forecast's check whenever it is set; every active condition's when the
// conditions are not prepared (a refused one is reported and suspended, the others go on); the
// Links and recovery levels; then the conditions count as prepared.
bool PrepareAllConditionsTris(TGame game);
// The preparation for a run: the compile, the menu marks, and false when the forecast is not in
// force afterwards.
bool PrepareExpansionTris(TGame game);

// The job of the prepared Tris system: the compiled forecast and conditions copied, the states, the
// Links and recovery levels, the price of a tris.
TrisExpansionJob TrisJobFromPrepared(TGame game);

// The condensation settings enable no ticket type: said, and the run ends.
bool TrisCondensationRefused(TGame game);

// The messages after an analysed run: every horse of a placing's forecast that no accepted tris
// carries in that placing (carried: [placing][horse - 1]).
void ReportLostHorsesTris(const std::array<std::array<bool, TrisHorses>, 3>& carried);
