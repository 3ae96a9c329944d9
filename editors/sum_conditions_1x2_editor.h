// The percentage-sum and logarithm-sum conditions of Totocalcio and Totip ("Somma Percentuali
// Tecniche", "Somma Logaritmi Tecniche"): up to five intervals of the sum, over the matches, of the
// technical percentage (or of its scaled logarithm) of the sign a column plays, each with its
// recovery level; the check that compiles them, and the dialogs "DgSommaPer" and "DgSommaLog" with
// the week's values and the reachable sums beside the intervals.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"
#include "core/percentage_table_1x2.h"
#include "expand/sum_tests_1x2.h"

class TConditionData;
class TGroup;

constexpr size_t PercentageSumRecordSize1X2 = 75;  // 5 x (string[12], string[1])
constexpr size_t LogarithmSumRecordSize1X2 = 85;   // 5 x (string[14], string[1])

enum class TSumKind1X2 : uint8_t { Percentages, Logarithms };

struct TSumCondition1X2 {
    struct Interval {
        std::string Range;  // "min..max"
        std::string Level;  // empty or one recovery-level letter
    };
    std::array<Interval, SumIntervalsMax> Intervals;
};

TSumCondition1X2 SumConditionFromRecord(TSumKind1X2 kind, std::span<const uint8_t> record);
void SumConditionToRecord(TSumKind1X2 kind, const TSumCondition1X2& condition, std::span<uint8_t> record);

struct SumPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    TCompiledSumCondition1X2 Compiled;
    std::vector<EngineMessage> Messages;
};

// The check of the intervals against the sums the week's technical percentages allow, and the
// lookups of the n matches (13 or 12). A fault refuses and leaves the State 2; no interval, State 0.
SumPrepareResult CompileSumCondition1X2(TSumKind1X2 kind, const TSumCondition1X2& condition, int n,
                                        const TPercentageTable1X2& table, bool technicalPresent);

// The smallest and largest sum of any column: over the matches, each one's lowest and highest value.
int SmallestSum1X2(TSumKind1X2 kind, const TPercentageTable1X2& table);
int LargestSum1X2(TSumKind1X2 kind, const TPercentageTable1X2& table);

// Both kinds' check (the kind says which).
bool PrepareSum1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The dialog's inserts: the technical percentages (or their scaled logarithms) of every match and
// the reachable sums.
void InsertPercentageTable1X2(TGroup& dialog);
void InsertLogarithmTable1X2(TGroup& dialog);
void InsertPercentageSumLimits1X2(TGroup& dialog);
void InsertLogarithmSumLimits1X2(TGroup& dialog);

// The menu entries (commands 134 and 135): the percentages converted, then the dialog until the
// check accepts or the user cancels.
void ExecSum1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives both kinds their editor, check and counter of recovery levels, and puts their tests in place.
void RegisterSumConditions1X2Editors();
