// The menu entries of the sign games' four filter lists: the list's window run until its prepare
// routine accepts the list or the user leaves it.
#pragma once

#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TConditionData;

// ExecFilterColumns1X2Dialog, ExecSequenceFilters1X2Dialog, ExecPointsColumns1X2Dialog and
// ExecWeightColumns1X2Dialog in one: the kind says which window.
void ExecFilterList1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The four kinds' editors, prepares, counts and list makers, the window types, the tests.
void RegisterFilterLists1X2Editors();
