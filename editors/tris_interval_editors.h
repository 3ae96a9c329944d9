// The Tris conditions that are lists of intervals: the horse intervals, the allowed sums and
// products, the minimum, mean and maximum distance and the sum of the technical percentages; their
// records, their checks and their menu entries.
#pragma once

#include <cstdint>
#include <span>

#include "editors/tris_condition_check.h"
#include "expand/tris_conditions.h"

// Five rows of an interval text ("min..max", at most Width characters) and a recovery field, then
// the flag word.
struct TrisIntervalKindInfo {
    size_t Width;
    long LowestMin;
    long HighestMax;
    const char* Subject;
};
const TrisIntervalKindInfo& IntervalKindInfoTris(TConditionKind kind);
size_t IntervalRecordSizeTris(size_t width);

// The interval list of a kind from its record: messages name the dialog row.
TrisCheckResult CheckIntervalListTris(std::span<const uint8_t> record, const TrisIntervalKindInfo& info,
                                      TrisIntervalList& out);

TrisCheckResult CheckAllowedSumsTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
TrisCheckResult CheckAllowedProductsTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
TrisCheckResult CheckMinDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
TrisCheckResult CheckMeanDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
TrisCheckResult CheckMaxDistanceTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
TrisCheckResult CheckPercentageSumTris(std::span<const uint8_t> record, CompiledConditionsTris& out);
// Four rows of a horse range (string[6]), the allowed presences (string[9]) and their recovery
// levels by position (string[9]), then the flag: 110 bytes.
TrisCheckResult CheckIntervalsTris(std::span<const uint8_t> record, CompiledConditionsTris& out);

void RegisterTrisIntervalEditors();
