// The Tris conditions of check-box patterns: the even/odd and rising/falling formulas, the excluded
// sums and the remainders; their records, their checks and their menu entries.
#pragma once

#include <cstdint>
#include <span>

#include "editors/tris_condition_check.h"

// Even/odd ("DgPariDispariTris", 36 bytes): the check-box word of formulas 0..7, eight recovery
// fields, the flag.
TrisCheckResult CheckEvenOddTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
// Rising/falling ("DgCrescDecrescTris", 28 bytes): six formulas, bits 0..5 to table entries 0, 2, 3,
// 4, 5 and 7.
TrisCheckResult CheckRisingFallingTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
// Excluded sums ("DgSommeEscTris", 14 bytes): sums 6..87 in six check-box words.
TrisCheckResult CheckExcludedSumsTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
// Remainders ("DgRestiTris", 76 bytes): by 3, 4 and 10 with a recovery field each.
TrisCheckResult CheckRemaindersTris(std::span<const uint8_t> record, CompiledConditionsTris& out);

void RegisterTrisPatternEditors();
