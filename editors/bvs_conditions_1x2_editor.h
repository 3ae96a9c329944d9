// The BVS conditions of Totocalcio and Totip: a column read as the ranks of its signs among the
// week's technical percentages (B the favourite of its match, V the middle one, S the outsider).
// "Presenze Segni B,V,S" with derived formulas, "Formule C-P-D Segni B,V,S", "Consecutività Segni
// B,V,S" and "Interruzioni Segni B,V,S": their records, the checks that compile them, and the
// dialogs ("DgPresenzeBVS", "DgFormCPDBVS13" / "DgFormCPDBVS12", "DgConsecutivitaBVS",
// "DgInterruzioniBVS") with the forecast's signs by rank beside the matches.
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
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "expand/bvs_tests_1x2.h"

class TConditionData;
class TGroup;

// The presences and the order formula have the records of their 1, X, 2 namesakes, rows B, V, S in
// the place of signs 1, X, 2.
using TBVSPresences1X2Condition = TPresences1X2Condition;
using TBVSCPDFormula1X2Condition = TCPDFormula1X2Condition;

constexpr size_t BVSConsecutivenessRecordSize1X2 = 136;  // 4 x (string[14], string[14], string[3])
constexpr size_t BVSInterruptionsRecordSize1X2 = 160;    // 5 x (string[13], string[13], string[3])

// Rows B, V, S and the global one.
struct TBVSConsecutiveness1X2Condition {
    std::array<TPresences1X2Condition::Row, 4> Rows;
};
// Rows in general, consecutive, B, V, S.
struct TBVSInterruptions1X2Condition {
    std::array<TPresences1X2Condition::Row, 5> Rows;
};

TBVSConsecutiveness1X2Condition BVSConsecutivenessFromRecord(std::span<const uint8_t> record);
void BVSConsecutivenessToRecord(const TBVSConsecutiveness1X2Condition& c, std::span<uint8_t> record);
TBVSInterruptions1X2Condition BVSInterruptionsFromRecord(std::span<const uint8_t> record);
void BVSInterruptionsToRecord(const TBVSInterruptions1X2Condition& c, std::span<uint8_t> record);

template <class C>
struct BVSPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    C Compiled{};
    std::vector<EngineMessage> Messages;
};

// n = 13 or 12; ranks those of the week's percentages. A condition that holds something to test
// needs the technical percentages: without them it is refused (State 2).
BVSPrepareResult<TCompiledBVSPresences1X2> CompileBVSPresences1X2(const TBVSPresences1X2Condition& c, int n,
                                                                 const TBVSRankRows& ranks, bool technicalPresent);
BVSPrepareResult<TCompiledBVSCPDFormula1X2> CompileBVSCPDFormula1X2(const TBVSCPDFormula1X2Condition& c, int n,
                                                                   const TBVSRankRows& ranks, bool technicalPresent);
BVSPrepareResult<TCompiledBVSConsecutiveness1X2> CompileBVSConsecutiveness1X2(const TBVSConsecutiveness1X2Condition& c,
                                                                             int n, const TBVSRankRows& ranks,
                                                                             bool technicalPresent);
BVSPrepareResult<TCompiledBVSInterruptions1X2> CompileBVSInterruptions1X2(const TBVSInterruptions1X2Condition& c,
                                                                         int n, const TBVSRankRows& ranks,
                                                                         bool technicalPresent);

bool PrepareBVSPresences1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareBVSCPDFormula1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareBVSConsecutiveness1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareBVSInterruptions1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The text of a match in the BVS column: its B, V and S sign each where the forecast row holds it,
// else a blank ("1 X" for a double 1X whose ranks are B 1, V 2, S X).
std::string BVSColumnText(const TBVSRankRows& ranks, int row, std::string_view forecastRow);
// The heading "BVS" and the text of each match at columns 35..37, banded as the contest rows.
void InsertBVSColumn1X2(TGroup& dialog);

// The menu entries (commands 138, 141, 139 and 140).
void ExecBVSCondition1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives the four kinds their editor, check and counter of Links and levels, and puts their tests in
// place.
void RegisterBVSConditions1X2Editors();
