// The four limit conditions of each Totocalcio method on the ranks of a column's combinations: the
// allowed sums ("DgSommeAmm"), the allowed products ("DgProdottiAmm"), the total probability
// ("DgProbabTotale") and the advanced limits ("DgEvoluti"); their checks with every message, and
// their compiled tables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"
#include "expand/method_band_tests.h"

class TConditionData;
class TLinkUsage;
struct TConditionSlot;

constexpr size_t AllowedSumsRecordSize = 100;       // 5 x (string[6], string[8], string[3])
constexpr size_t AllowedProductsRecordSize = 320;   // 10 x 4 x string[7]
constexpr size_t TotalProbabilityRecordSize = 100;  // 10 x 2 x string[4]
constexpr size_t AdvancedLimitsRecordSize = 8;      // string[2], string[2], 16-bit set

template <class T>
struct TLimitPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    T Compiled;
    std::vector<EngineMessage> Messages;
};

// An empty minimum of the total probability stands for no lower limit, as an empty maximum for no
// upper one.
constexpr int32_t NoLowerProbabilityLimit = -2000000000;
constexpr int32_t NoUpperProbabilityLimit = 2000000000;

TLimitPrepareResult<TMethodAllowedSums> CompileAllowedSums(std::span<const uint8_t> record);
// Section accepts a trio minimum of 0, Futuro from 1.
TLimitPrepareResult<TMethodAllowedProducts> CompileAllowedProducts(std::span<const uint8_t> record, bool section);
TLimitPrepareResult<TMethodTotalProbability> CompileTotalProbability(std::span<const uint8_t> record);
TLimitPrepareResult<TMethodAdvancedLimits> CompileAdvancedLimits(std::span<const uint8_t> record);

// The eight kinds' checks (the kind tells the method and the condition).
bool PrepareMethodLimit(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// The recovery levels of the allowed sums for CountLinks.
void CountAllowedSumsUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage);
