// The row conditions of Enalotto and Lotto ("Pari e Dispari", "Pari e Dispari Consecutivi",
// "Interruzioni Pari e Dispari", "Bianchi e Neri", "Numeri Consecutivi", "Interruzioni", "Simmetrie",
// "Paralleli"): per row the allowed values with their recovery letters and a Link, the check that
// compiles them into the tables of the number games' tests, and their dialogs.
#pragma once

#include <cstdint>
#include <span>

#include "conditions/condition_kinds.h"
#include "core/forecast_lotto_enalotto.h"
#include "editors/number_condition_editing.h"
#include "expand/number_games_conditions.h"

// The kind's record compiled into tables; feasible: the ranges of the game's forecast for the
// even/odd and white/black counts, or null when the game has no forecast checked.
NumberKindResult CompileRowConditionLottoEnalotto(TConditionKind kind, std::span<uint8_t> record,
                                                     LottoEnalottoCompiledConditions& tables,
                                                     const FeasibleRangesLottoEnalottoRecord* feasible);

// Whether the kind is one of the eight.
bool IsRowConditionLottoEnalotto(TConditionKind kind);

// The range labels of the even/odd and white/black dialogs: "(" low ".." high ")" at columns 44..50 of
// lines 2 and 4, each bound a digit or "A" above 9.
void InsertEvenOddRangesLottoEnalotto(TDialog& dialog);
void InsertWhiteBlackRangesLottoEnalotto(TDialog& dialog);

void RegisterRowConditionsLottoEnalottoEditors();
