// The summary of the Totogol conditions ("DgRiepilogoTotogol"): which conditions are set, each set
// one switched between active and suspended without its dialog.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

// The conditions of the two clusters, bit by bit: the first cluster's 16, the second's 4.
const std::array<TConditionKind, 16>& SummaryFirstClusterTotogol();
const std::array<TConditionKind, 4>& SummarySecondClusterTotogol();

// The words the dialog shows (bit on: active) and the items it disables (the conditions not set).
struct TotogolSummaryWords {
    uint16_t First = 0;
    uint16_t Second = 0;
    uint32_t FirstDisabled = 0;
    uint32_t SecondDisabled = 0;
};
TotogolSummaryWords SummaryWordsTotogol(TGame game);
// The words read back: an active condition whose bit is off is suspended, a suspended one whose bit
// is on becomes active again (without its check); the others stay.
void ApplySummaryWordsTotogol(TGame game, uint16_t first, uint16_t second);

void ExecConditionSummaryTotogolDialog(TGame game);
