// The condition tests of Totocalcio and Totip as the loops see them: the column under test with
// its Link counters, the table of the column tests in their fixed order (numbers 2..28, 30, 31),
// the table of the tests that decide on one part of a column (matches 1-8 or 9-13), and the
// working copies of a run (which conditions are active, where testing may stop).
//
// A test reads only its compiled tables and the context it is given, so the loops may run it on
// several threads at once, each with a context of its own.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "core/sign_columns.h"
#include "core/sign_tables.h"
#include "expand/link_bookkeeping.h"

// Condition numbers index the working states and ConditionResults; 32..34 are the Link checks.
constexpr int ConditionNumberLimit1X2 = 35;
enum ConditionNumber1X2 : int {
    ConditionPresences1X2 = 2,
    ConditionCPDFormula1X2 = 3,
    ConditionConsecutiveness1X2 = 4,
    ConditionInterruptions1X2 = 5,
    ConditionSymmetries1X2 = 6,
    ConditionParallels1X2 = 7,
    ConditionSymmetriesPlusParallels1X2 = 8,
    ConditionCircularConvergence1X2 = 9,
    ConditionRepetitions1X2 = 10,
    ConditionMonoSequenceCount1X2 = 11,
    ConditionMonoSequenceLength1X2 = 12,
    ConditionPairSequences1X2 = 13,
    ConditionTripleSequences1X2 = 14,
    ConditionQuadSequences1X2 = 15,
    ConditionFilterColumns1X2 = 16,
    ConditionPointsColumns1X2 = 17,
    ConditionWeightColumns1X2 = 18,
    ConditionSequenceFilters1X2 = 19,
    ConditionFuturoGroups = 26,
    ConditionSectionGroups = 27,
    ConditionMatchPairsTotip = 28,
    ConditionLinks = 32,
    ConditionCrossLinks = 33,
    ConditionRecoveryLevels = 34,
};

struct ColumnTestContext {
    SignMasks TestColumn{};
    TGame CurrentGame = TGame::Totocalcio;
    int PositionCount = 13;
    ColumnLinkBookkeeping Links;
    // The test of a single column goes on past a failing test and reads the counters the failing
    // test left; the loop drops the column at once, so a test may refuse it without counting.
    bool CountersReadAfterFailure = false;
};

using ColumnTest1X2 = bool (*)(ColumnTestContext&);

struct ConditionTestSlot1X2 {
    int Number;
    ColumnTest1X2 Test;  // nullptr until the condition kind is built
    TGame OnlyGame;      // TGame::None any sign game, else that game only
};

// Every condition test of the sign games in the order the loop runs them. A condition kind puts
// its test into its slot (the table's order and numbers stay); a run takes the tests there at its
// start.
constexpr int ConditionTestSlotCount1X2 = 29;
std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2>& ConditionTestTable1X2();

// A part test sees the part in the low bytes (first part) or the high bytes (second part) of the
// column, the other bytes 0, and the part's width and interruption table.
struct PartTestContext {
    ColumnTestContext& Column;
    bool SecondPart = false;
    int Width = 8;                // matches in the part: 8, or 5 (Totocalcio) / 4 (Totip)
    uint16_t TopMatchBit = 0x80;  // 0x80 for the first part; 16 or 8 for the second
    const SmallMaskTable* Interruptions = nullptr;
};

using PartTest1X2 = bool (*)(PartTestContext&);

struct PartTestSlot1X2 {
    int Number;  // the condition whose working state enables the part test
    PartTest1X2 First;
    PartTest1X2 Second;
    TGame OnlyGame;
};

// Presences, consecutiveness, interruptions, filter columns, points columns, the Futuro groups
// (Totocalcio) and the match pairs (Totip), in that order.
constexpr int PartTestSlotCount1X2 = 7;
std::array<PartTestSlot1X2, PartTestSlotCount1X2>& PartTestTable1X2();

// The working copies of one run.
struct SignConditionSetup {
    TGame Game = TGame::Totocalcio;
    int PositionCount = 13;
    // Per condition number the state copied for the run: ConditionActive tests it.
    std::array<uint16_t, ConditionNumberLimit1X2> WorkingStates{};
    // From the tables above; a test may be replaced for one run (the filter of a file, the tests).
    std::array<ColumnTest1X2, ConditionNumberLimit1X2> Tests{};
    std::array<PartTest1X2, ConditionNumberLimit1X2> FirstPartTests{};
    std::array<PartTest1X2, ConditionNumberLimit1X2> SecondPartTests{};
    // Entries 1..31: entry i is 1 when no condition numbered i+1 or higher is active; entry 31 is
    // 1 when an accepted column is used for nothing but the counts.
    std::array<uint8_t, 32> RemainingConditionFlags1X2{};
    LinkWorkingCopies Links;

    bool Active(int number) const { return WorkingStates[size_t(number)] == ConditionActive; }
    // Active and meant for the game (Futuro and Section only for Totocalcio, the match pairs only
    // for Totip).
    bool Tested(int number, TGame onlyGame) const
    {
        return Active(number) && (onlyGame == TGame::None || onlyGame == Game);
    }
};

// The setup of a run of game 1 or 2 with the given states, the tests of the tables, and the
// remaining-condition flags for the option word.
SignConditionSetup MakeSignConditionSetup(TGame game, const std::array<uint16_t, ConditionNumberLimit1X2>& states,
                                          uint16_t options, const LinkWorkingCopies& links = {});

void BuildRemainingConditionFlags1X2(SignConditionSetup& setup, uint16_t options);
