// The reduction of Enalotto and Lotto as the run asks for it before the loop: whether the system
// can be reduced and by which method. Lotto (any method) and Enalotto with method 2 reduce inside
// their expansion loop by first fit (expand/number_games_expansion.h); Enalotto's method 1, the
// coverage passes after the loop, is not in this version.
#pragma once

#include <cstdint>

#include "core/game.h"

// The method of the game's reduction settings for columns of k numbers: 2 for Enalotto with three
// errors or more, with more than six numbers a column or with mode 2; else 1. Lotto reduces by first
// fit whatever the method.
uint16_t NumberReductionMethod(TGame game, int columnSize, uint16_t allowedErrors, uint16_t mode);

// False (said) when the system cannot be reduced: an Enalotto system of one column, Lotto columns too
// small for the guarantee, or Enalotto's method 1.
bool ValidateReductionNumbers(TGame game, uint16_t& reductionMethod);

extern const char* const LottoColumnsTooSmallMessage;
