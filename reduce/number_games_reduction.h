// The reduction of Enalotto and Lotto as the run asks for it: whether the system can be reduced and
// by which method, before the loop; Lotto (any method) and Enalotto with method 2 reduce inside their
// expansion loop by first fit (expand/number_games_expansion.h), Enalotto's method 1 runs its coverage
// passes over the buffered combinations after the loop.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "expand/expansion_hooks.h"

// The method of the game's reduction settings for columns of k numbers: 2 for Enalotto with three
// errors or more, with more than six numbers a column or with mode 2; else 1. Lotto reduces by first
// fit whatever the method.
uint16_t NumberReductionMethod(TGame game, int columnSize, uint16_t allowedErrors, uint16_t mode);

// False (said) when the system cannot be reduced: an Enalotto system of one column, or Lotto columns
// too small for the guarantee. Enalotto's method 1 makes its reduction ready for the run.
bool ValidateReductionNumbers(TGame game, TRunOptions& options, uint16_t& reductionMethod);

// Enalotto's method 1 after the loop: the tries over the buffered combinations, the best written to
// the column file when the run writes one (true then).
bool ReduceExpandedColumnsEnalotto(const TReductionRun& run);

extern const char* const LottoColumnsTooSmallMessage;
