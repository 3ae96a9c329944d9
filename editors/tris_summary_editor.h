// The summary of the Tris conditions ("DgRiepilogoTris"): one check box per kind, only the kinds
// that are set can be switched, and OK suspends the unchecked active ones and activates the checked
// suspended ones. The multiple wins are not in it.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

// The kinds of bits 0..12 of the dialog's word.
const std::array<TConditionKind, 13>& SummaryKindsTris();

// The word the dialog opens with (active kinds) and its disable mask (kinds not set).
uint16_t SummaryWordTris(TGame game);
uint16_t SummaryDisabledTris(TGame game);
// The states after OK with the word: 1 with its bit cleared becomes 2, 2 with its bit set becomes 1.
void ApplySummaryWordTris(TGame game, uint16_t word);

void ExecConditionSummaryTrisDialog(TGame game);
void RegisterTrisSummaryEditor();
