// The analysis windows and tools that the condition menus of the games open: the distribution
// windows of the winnings analysis, the Lotto stake progression and dream book, and the text editor
// of a column file. A hook table, filled at start with the windows as they are built.
#pragma once

#include <cstdint>

#include "ui/hook.h"

enum class TConditionWindow : uint8_t {
    Distribution1X2,  // with the kind byte of the distribution
    DerivedFormulaDistribution1X2,
    FormulaCPDDistribution1X2,
    EvenOddFormulaDistributionTotogol,
    SumDistributionTotogol,
    DistancesDistributionTotogol,
    MaxConsecutivesDistributionTotogol,
    SymmetriesDistributionTotogol,
    ParallelsDistributionTotogol,
    SymmetriesPlusParallelsDistributionTotogol,
    PercentageSumsDistributionTotogol,
    PositionsDistributionTotogol,
    InterruptionsDistributionTotogol,
    RemaindersDistributionTotogol,
    EvenOddPositionDistributionTotogol,
    EvenOddBreaksDistributionTotogol,
    ExactDistancesDistributionTotogol,
    ExactConsecutivesDistributionTotogol,
    EvenOddFormulaDistributionTris,
    SumDistributionTris,
    DistancesDistributionTris,
    RisingFallingFormulaDistributionTris,
    ProductDistributionTris,
    PercentageSumDistributionTris,
    RemaindersDistributionTris,
    HorsesDistributionTris,
    EvenOddDistributionLottoEnalotto,  // with a kind byte
    SumDistributionLottoEnalotto,
    DistancesDistributionLottoEnalotto,
    SequenceDistributionLottoEnalotto,  // with a kind byte
    PercentageSumDistributionLottoEnalotto,
    PositionsDistributionLottoEnalotto,
    RemaindersDistributionLottoEnalotto,
    NumbersDistributionLottoEnalotto,
    WhiteBlackDistributionLottoEnalotto,
    StakeProgression,  // ExecStakeProgressionDialog
    DreamBook,         // ExecDreamBookDialog
    ColumnFileAsText,  // EditColumnFileAsText
};

struct TConditionWindowHooks {
    // Opens the window for the current game.
    THook<void(TConditionWindow window, uint8_t kind)> ShowConditionWindow{"ConditionWindows.ShowConditionWindow"};
};

TConditionWindowHooks& ConditionWindows();
