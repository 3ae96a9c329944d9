// The application fills the hook tables at start; what stays unfilled is the list of the routines
// not built yet. The list is written out here so that it changes on purpose: a routine that is built
// and filled must leave it, and a new placeholder must join it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/hook_filling.h"
#include "conditions/condition_hooks.h"
#include "editors/condition_editors.h"
#include "ui/hook.h"

namespace {

TEST(HookFilling, TheUnfilledHooksAreTheRoutinesNotBuiltYet)
{
    FillHookTables();
    const std::vector<std::string> unfilled = UnfilledHookNames();
    const std::set<std::string> got(unfilled.begin(), unfilled.end());
    EXPECT_EQ(got.size(), unfilled.size()) << "a hook name given twice";
    const std::set<std::string> expected = {
        "ArchiveCommands.SearchNumberGroupsLotto",
        "ArchiveCommands.ShowNumberPairsSituationEnalotto",
        "ArchiveCommands.ShowNumberPairsSituationLotto", "ArchiveCommands.ShowNumberTriplesSituationEnalotto",
        "ArchiveCommands.ShowNumberTriplesSituationLotto", "ArchiveCommands.ShowNumbersBoardLotto",
        "ArchiveCommands.ShowNumbersSituationEnalotto", "ArchiveCommands.ShowNumbersSituationLotto",
        "ArchiveCommands.StudyArchiveLottoEnalotto", "ArchiveCommands.StudyArchiveTris",
    };
    for (const std::string& name : got)
        EXPECT_TRUE(expected.contains(name)) << name << " is not filled: build it, or add it to the list";
    for (const std::string& name : expected)
        EXPECT_TRUE(got.contains(name)) << name << " is filled now: take it off the list";
}

// The condition kinds whose editor is there (the others open "Funzione non attiva in questa versione"
// from their menu item): the editors register themselves as the application starts.
TEST(HookFilling, TheConditionKindsWithAnEditorAreTheOnesBuilt)
{
    RegisterConditionEditors();
    std::set<std::string> withEditor;
    for (int k = 0; k < ConditionKindCount; ++k) {
        const TConditionKindInfo& info = KindInfo(TConditionKind(k));
        if (ConditionKindHooks(info.Kind).Editor)
            withEditor.insert(std::string(info.SlotName));
    }
    std::set<std::string> expected = {
        "Forecast1X2", "Presences1X2Slot", "CPDFormula1X2Slot",
        "FuturoGroupsSlot", "FuturoAllowedSumsSlot", "FuturoAllowedProductsSlot", "FuturoTotalProbabilitySlot",
        "FuturoAdvancedLimitsSlot", "SectionManualOrderSlot", "SectionGroupsSlot", "SectionAllowedSumsSlot",
        "SectionAllowedProductsSlot", "SectionTotalProbabilitySlot", "SectionAdvancedLimitsSlot", "MatchPairsTotipSlot",
        // Tris
        "ForecastTris", "EvenOddTrisSlot", "RisingFallingTrisSlot", "IntervalsTrisSlot", "AllowedSumsTrisSlot",
        "ExcludedSumsTrisSlot", "AllowedProductsTrisSlot", "RemaindersTrisSlot", "MinDistanceTrisSlot",
        "MaxDistanceTrisSlot", "MeanDistanceTrisSlot", "ExcludedTrisSlot", "MultipleWinsTrisSlot",
        "FilterColumnsTrisSlot", "PercentageSumTrisSlot",
        // the sign games' row conditions and sign sequences
        "Consecutiveness1X2Slot", "Interruptions1X2Slot", "Symmetries1X2Slot", "Parallels1X2Slot",
        "SymmetriesPlusParallels1X2Slot", "CircularConvergence1X2Slot", "Repetitions1X2Slot",
        "MonoSequenceCount1X2Slot", "MonoSequenceLength1X2Slot", "PairSequences1X2Slot", "TripleSequences1X2Slot",
        "QuadSequences1X2Slot",
        // the sign games' conditions on the week's percentages
        "PercentageSum1X2Slot", "LogarithmSum1X2Slot", "BVSPresences1X2Slot", "BVSCPDFormula1X2Slot",
        "BVSConsecutiveness1X2Slot", "BVSInterruptions1X2Slot", "FirstCategoryPayouts1X2Slot",
        "SecondCategoryPayouts1X2Slot",
        // Enalotto and Lotto
        "ForecastLottoEnalotto", "EvenOddLottoEnalottoSlot", "ConsecutiveEvenOddLottoEnalottoSlot",
        "EvenOddInterruptionsLottoEnalottoSlot", "WhiteBlackLottoEnalottoSlot", "IntervalsLottoEnalottoSlot",
        "AllowedSumsLottoEnalottoSlot", "RemaindersLottoEnalottoSlot", "MinDistanceLottoEnalottoSlot",
        "MaxDistanceLottoEnalottoSlot", "GlobalDistanceLottoEnalottoSlot", "ExcludedCombinationsLottoEnalottoSlot",
        "FilterColumnsLottoEnalottoSlot", "PercentageSumLottoEnalottoSlot", "ConsecutiveNumbersLottoEnalottoSlot",
        "InterruptionsLottoEnalottoSlot", "SymmetriesLottoEnalottoSlot", "ParallelsLottoEnalottoSlot",
        "PositionsEnalottoSlot",
        // the sign games' filter lists
        "FilterColumns1X2Slot", "SequenceFilters1X2Slot", "PointsColumns1X2Slot", "WeightColumns1X2Slot"};
    // Totogol: the forecast and every condition kind
    for (const TConditionKindInfo& info : KindsOfFamily(TConditionFamily::Totogol))
        expected.insert(std::string(info.SlotName));
    EXPECT_EQ(withEditor, expected);
}

}  // namespace
