// The condition summary of Enalotto and Lotto ("DgRiepilogoEnaLotto"): two clusters of check boxes,
// one box a condition, that switch the game's existing conditions between active and suspended.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TView;

// The kinds of the bits of the first cluster (0..15) and of the second (0..1).
extern const std::array<TConditionKind, 16> SummaryFirstClusterLottoEnalotto;
extern const std::array<TConditionKind, 2> SummarySecondClusterLottoEnalotto;

// The two words the dialog shows for the game's states (bit set: active), and the boxes that can be
// changed (a condition that exists; the positions only for Enalotto).
struct SummaryWordsLottoEnalotto {
    uint16_t First = 0, Second = 0;
    uint16_t FirstEnabled = 0, SecondEnabled = 0;
};
SummaryWordsLottoEnalotto SummaryWordsOf(TGame game);
// The states after OK: an active condition whose box was cleared becomes suspended, a suspended one
// whose box was set becomes active, an absent one stays absent. True when a state changed.
bool ApplySummaryWords(TGame game, uint16_t first, uint16_t second);

// The search test that finds the second cluster.
bool IsArrowCheckBoxesLottoEnalotto(TView* view);

void ExecConditionSummaryLottoEnalottoDialog(TGame game);
void RegisterConditionSummaryLottoEnalottoEditor();
