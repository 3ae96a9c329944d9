// The Totogol conditions chosen with check boxes: "Formule Pari e Dispari", "Pari e Dispari per
// Posizioni", "Somme Escluse", "Resti" and "Combinazioni Escluse". Their records, checks, tables and
// menu entries.
#pragma once

#include <span>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "editors/totogol_editor_parts.h"
#include "expand/totogol_conditions.h"

bool IsTotogolChoiceKind(TConditionKind kind);

// "Somme Escluse": the check-box word and bit of a sum 36..228. The sums 36..213 stand in the first
// 19 words, by 16 and 2 in turn; 214..228, which eight boxes also reach, in the twentieth.
struct TotogolSumBox {
    int Word = 0;
    int Bit = 0;
};
TotogolSumBox ExcludedSumBox(int sum);

// The check of the kind's record into the tables (only its own fields are written). Some checks
// put the record right ("Pari e Dispari per Posizioni" ticks both parities of a position with none).
TotogolCheck CompileTotogolChoiceKind(TConditionKind kind, std::span<uint8_t> record,
                                      TotogolCompiledConditions& compiled);

bool PrepareTotogolChoiceKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecTotogolChoiceKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterTotogolChoiceEditors();
