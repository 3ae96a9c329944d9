// The preparation of Totogol for a run: the compile order and the working copies.
#include "expand/totogol_preparation.h"

#include <array>

#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_columns_totogol.h"
#include "core/forecast_state.h"
#include "core/percentage_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/condition_preparation.h"

namespace {

using K = TConditionKind;

// Indexed by condition number, the same number that indexes WorkingStates, so an entry's place
// matters: 9 must stay the allowed sums. Entries 0 and 1 both give the forecast.
constexpr K kindOfNumber[25] = {
    K::ForecastTotogol,                 // 0
    K::ForecastTotogol,                 // 1 the forecast itself
    K::PositionsTotogol,                // 2
    K::EvenOddTotogol,                  // 3
    K::EvenOddPositionsTotogol,         // 4
    K::EvenOddInterruptionsTotogol,     // 5
    K::ConsecutiveEvenOddTotogol,       // 6
    K::CircularConvergenceTotogol,      // 7
    K::IntervalsTotogol,                // 8
    K::AllowedSumsTotogol,              // 9
    K::ExcludedSumsTotogol,             // 10
    K::RemaindersTotogol,               // 11
    K::MinDistanceTotogol,              // 12
    K::MaxDistanceTotogol,              // 13
    K::GlobalDistanceTotogol,           // 14
    K::ExactDistancesTotogol,           // 15
    K::ConsecutiveNumbersTotogol,       // 16
    K::ExactConsecutiveNumbersTotogol,  // 17
    K::InterruptionsTotogol,            // 18
    K::SymmetriesTotogol,               // 19
    K::ParallelsTotogol,                // 20
    K::SymmetriesPlusParallelsTotogol,  // 21
    K::ExcludedCombinationsTotogol,     // 22
    K::PercentageSumTotogol,            // 23
    K::FilterColumnsTotogol,            // 24
};

// The order of preparation, not of numbering: the positions are number 2 but come twentieth, after
// the symmetries and parallels. The forecast is absent because it is passed separately. A new kind
// must be entered here as well as in the numbered table, or it is never prepared.
constexpr K compileOrder[] = {
    K::EvenOddTotogol,
    K::EvenOddPositionsTotogol,
    K::EvenOddInterruptionsTotogol,
    K::ConsecutiveEvenOddTotogol,
    K::CircularConvergenceTotogol,
    K::IntervalsTotogol,
    K::AllowedSumsTotogol,
    K::ExcludedSumsTotogol,
    K::RemaindersTotogol,
    K::MinDistanceTotogol,
    K::MaxDistanceTotogol,
    K::GlobalDistanceTotogol,
    K::ExactDistancesTotogol,
    K::ConsecutiveNumbersTotogol,
    K::ExactConsecutiveNumbersTotogol,
    K::ExcludedCombinationsTotogol,
    K::SymmetriesTotogol,
    K::ParallelsTotogol,
    K::SymmetriesPlusParallelsTotogol,
    K::PositionsTotogol,
    K::InterruptionsTotogol,
    K::PercentageSumTotogol,
    K::FilterColumnsTotogol,
};

// Turns a compiled entry into the form the loops' setup holds, with the numeric HasRuns becoming a
// bool: any nonzero value counts as true.
TotogolFilterColumn FilterColumnOf(const TFilterColumnEntryTotogol& e)
{
    TotogolFilterColumn f;
    f.MaskLow = e.Boxes1To16;
    f.MaskHigh = e.Boxes17To32;
    f.PresenceTable = e.PresenceTable;
    f.MaxPresence = e.MaxPresence;
    f.RunTable = e.RunTable;
    f.MaxRun = e.MaxRun;
    f.Link = e.Link;
    f.Value = e.Value;
    f.HasRuns = e.HasRuns != 0;
    return f;
}

}  // namespace

TConditionKind ConditionKindOfNumberTotogol(int number)
{
    // Numbers outside 2..24 fall back to the forecast, which also keeps the index inside the 25
    // entries: 25 or -1 never reaches the table.
    return number >= 2 && number <= 24 ? kindOfNumber[number] : K::ForecastTotogol;
}

std::span<const TConditionKind> CompileOrderTotogol()
{
    return compileOrder;
}

bool PrepareAllConditionsTotogol(TGame game)
{
    return PrepareConditionsInOrder(game, K::ForecastTotogol, compileOrder);
}

bool PrepareExpansionTotogol(TGame game)
{
    // Another game is turned away before any shared record is changed.
    if (game != TGame::Totogol)
        return false;
    RunRecordSet& records = RunRecords();
    // Entry 0 takes the game's own selection, before the conditions are prepared.
    records.AnalysisSelection[0] = records.AnalysisSelection[size_t(game)];
    // The result is not used here; whether the run may go on is read from the forecast's state
    // below, after the marks have been updated, and only state 1 lets it.
    PrepareAllConditionsTotogol(game);
    ConditionMarks().UpdateConditionMarks();
    return ForecastStates().ForecastState[size_t(game)] == 1;
}

TotogolConditionSetup WorkingSetupTotogol(TGame game)
{
    TotogolConditionSetup setup;
    // Starts at 2 because 0 and 1 stand for the forecast, which is no condition to test; those two
    // states keep their initial values.
    for (int number = 2; number <= 24; ++number)
        setup.WorkingStates[size_t(number)] = KindState(game, kindOfNumber[number]);
    setup.Compiled = CompiledConditionsTotogol();
    // Entries are converted only while the condition is active, in their compiled order; otherwise
    // none are added.
    if (setup.Active(ConditionFilterColumnsTotogol))
        for (const TFilterColumnEntryTotogol& e : CompiledFilterEntriesTotogol())
            setup.FilterColumns.push_back(FilterColumnOf(e));
    const TPercentageTableTotogol& percentages = PercentageTableTotogol();
    setup.TechnicalPercent = percentages.TechnicalPercent;
    setup.PlayedPercent = percentages.PlayedPercent;
    setup.Links = LinkWorkingCopiesOf(game);
    return setup;
}
