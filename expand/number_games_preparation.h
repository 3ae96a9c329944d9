// Before a combination of Enalotto or Lotto is generated or tested: the forecast compiled again,
// the active conditions checked and compiled in their fixed order (skipped while the game's
// conditions are prepared), the Links and recovery levels, and the working copies the tests read.
#pragma once

#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/number_games_conditions.h"
#include "expand/number_games_expansion.h"

// The condition kind behind each condition number 1..18.
TConditionKind ConditionKindOfNumberLottoEnalotto(int number);
// The compile order of the kinds after the forecast.
std::span<const TConditionKind> CompileOrderLottoEnalotto();

// The game's compile: the forecast's check whenever the forecast is set; every active condition's
// when the game's conditions are not prepared (a refused one is reported and suspended, the others
// go on; the positions only for Enalotto columns of six numbers, else suspended); the Links and
// recovery levels in use. Always true: a loaded system keeps its conditions whatever they hold.
bool PrepareAllConditionsLottoEnalotto(TGame game);

// Whether the forecast's last check accepted it. A refused forecast stops the run.
bool ForecastAcceptedLottoEnalotto(TGame game);

// The game's preparation for a run: the compile, the menu marks, and false when the forecast is not
// in force or its check refused it; a system larger than the counters hold is run only when the
// user confirms.
bool PrepareExpansionLottoEnalotto(TGame game);

// The working copies of a run after the preparation.
NumberConditionSetup WorkingSetupLottoEnalotto(TGame game);

// The first-fit parameters of the game's reduction settings for columns of k numbers.
FirstFitParameters FirstFitParametersOf(TGame game, int k, uint16_t reductionMethod);

// The cost of one combination: the game's price of a column, for Enalotto times the six-number
// columns of a K-number one.
uint32_t CombinationCostOf(TGame game, int k);

// Said after the count of a system whose combinations the counters cannot hold.
std::string SystemBeyondCountersMessage();
