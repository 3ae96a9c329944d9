// Two conditions of Enalotto and Lotto outside the row and range families: "Resti" (the remainders of
// the sum by 3, 4 and 10 allowed, each with a recovery letter) and "Combinazioni Escluse" (up to ten
// combinations of up to six numbers that a column must not hold, each with a recovery letter).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "editors/number_condition_editing.h"
#include "expand/number_games_conditions.h"

NumberKindResult CompileRemaindersLottoEnalotto(std::span<uint8_t> record, LottoEnalottoCompiledConditions& t);
NumberKindResult CompileExcludedCombinationsLottoEnalotto(std::span<uint8_t> record,
                                                               LottoEnalottoCompiledConditions& t);

// A number field of an excluded combination that is no number 1..90.
std::string ExcludedNumberMessage(int row, const std::string& text);

void RegisterRemaindersExclusionsLottoEnalottoEditors();
