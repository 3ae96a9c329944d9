// The presences condition of Totocalcio and Totip ("Presenze Segni 1,X,2"): the dialog's record
// (the allowed counts of each sign with their recovery levels and Link, and up to 20 derived
// formulas), the check that reports its faults and compiles it for the column tests, and the
// dialog "DgPresenze1X2" with the range labels beside its rows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"
#include "expand/presence_tests_1x2.h"

class TConditionData;
class TGroup;
struct FeasibleRange;

constexpr size_t PresencesRecordSize1X2 = 262;

struct TPresences1X2Condition {
    struct Row {
        std::string Allowed;  // string[14]: one character per allowed count, "0".."9", "A".."D"
        std::string Levels;   // string[14]: the recovery level of each allowed count, blank for none
        std::string Link;     // string[3]
    };
    struct Formula {
        std::string Text;   // string[3]: the counts of 1, X and 2
        std::string Level;  // string[3]: its first character the recovery level
    };
    std::array<Row, 3> Rows;
    std::array<Formula, PresenceFormulasMax> Formulas;
};

TPresences1X2Condition PresencesFromRecord(std::span<const uint8_t> record);
void PresencesToRecord(const TPresences1X2Condition& condition, std::span<uint8_t> record);

// What the check found: the compiled form, the boxes to show in their order, and the state the
// condition takes (active; not set with nothing to test; suspended when refused).
struct PresencesPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    TCompiledPresences1X2 Compiled;
    std::vector<EngineMessage> Messages;
};

// n = 13 or 12; feasible: the presences ranges of the game's forecast, or null when the game has no
// forecast in force (then no count is reported as out of reach).
PresencesPrepareResult CompilePresences1X2(const TPresences1X2Condition& condition, int n,
                                           const FeasibleRange* feasible);

// The kind's check: the boxes shown, the compiled form written (also when it refuses), the state set.
bool PreparePresences1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// The text of the range label of row 1..3: "(" min ".." max ")", each bound one character.
std::string PresencesRangeLabel(int min, int max);
// The range labels at columns 44..50 of dialog lines 2, 4 and 6.
void InsertPresencesRanges1X2(TGroup& dialog);
// The menu entry (command 105): the dialog until the check accepts or the user cancels.
void ExecPresences1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives the kind its editor, check and counter of Links and levels, and puts its tests in place.
void RegisterPresences1X2Editor();
