// The CPD formula condition of Totocalcio and Totip ("Formule C-P-D Segni 1,X,2"): the orderings of
// the counts of 1s, Xs and 2s that a column may have, each with its recovery level; the check that
// compiles them into the order table, and the dialogs "DgFormCPD1X213" (Totocalcio, 12 formulas)
// and "DgFormCPD1X212" (Totip, 13).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "expand/presence_tests_1x2.h"

class TConditionData;

constexpr size_t CPDFormulaRecordSize1X2 = 54;
constexpr int CPDFormulaCount = 13;

struct TCPDFormula1X2Condition {
    uint16_t Chosen = 0;                             // bit i-1: formula i allowed
    std::array<std::string, CPDFormulaCount> Levels;  // string[3]: first character the level
};

TCPDFormula1X2Condition CPDFormulaFromRecord(std::span<const uint8_t> record);
void CPDFormulaToRecord(const TCPDFormula1X2Condition& condition, std::span<uint8_t> record);

// The entry of the order table that formula 1..13 fills.
int CPDFormulaEntry(int formula);

// The order table of the condition for n = 13 (formulas 1..12) or 12 (1..13); state 0 when no
// formula is chosen, else 1. Nothing is refused.
TCompiledCPDFormula1X2 CompileCPDFormula1X2(const TCPDFormula1X2Condition& condition, int n, uint16_t& state);

bool PrepareCPDFormula1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// The menu entry (command 106).
void ExecCPDFormula1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterCPDFormula1X2Editor();
