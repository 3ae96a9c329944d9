// The editors of the methods' limit conditions and of the Section's manual match order, and the
// summary of the sign games' conditions ("DgRiepilogo").
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TConditionData;

// The opener of the eight limit conditions: the method's bands prepared first (their rank sums),
// then the dialog until its check accepts or the user cancels.
void ExecMethodLimitDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecSectionManualOrderDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareSectionManualOrder(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The kinds of the summary's three clusters, bit by bit.
const std::array<TConditionKind, 15>& SummaryKinds1X2First();
const std::array<TConditionKind, 16>& SummaryKinds1X2Second();
const std::array<TConditionKind, 6>& SummaryKinds1X2Third();
// The game whose state word a kind of the summary uses: the one game of the single-game kinds.
TGame SummaryStateGame(TGame game, TConditionKind kind);
void ExecConditionSummary1X2Dialog(TGame game);
