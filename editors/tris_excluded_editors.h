// The excluded tris ("DgTrisEscluse": fifteen combinations of up to three horses, whose arrival in
// any order is refused or costs a recovery miss) and the multiple wins ("DgVincMultiple": horses and
// places whose accepted tris are played 2 to 9 times): records, checks and menu entries.
#pragma once

#include <cstdint>
#include <span>

#include "editors/tris_condition_check.h"

// 15 x 3 horse fields (string[2]), 15 recovery fields (string[3]), the flag: 197 bytes.
TrisCheckResult CheckExcludedTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
// 30 sign fields (string[3]) and the count text (string[5]): 126 bytes.
TrisCheckResult CheckMultipleWinsTris(std::span<const uint8_t> record, CompiledConditionsTris& out);

void RegisterTrisExcludedEditors();
