// The preparation of the sign games for a run: the compile order and the working copies.
#include "expand/sign_games_preparation.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/weekly_data_state.h"
#include "expand/condition_preparation.h"
#include "expand/method_band_tests.h"
#include "expand/method_ranking.h"
#include "tv/message_box.h"

// Passed to PrepareMethodGroup, which shows it when the Futuro group is active but the game has no
// technical percentages.
const char* const FuturoWithoutPercentagesMessage =
    "Non puoi utilizzare il metodo Futuro senza aver inserito le percentuali Tecniche !";
const char* const SectionWithoutPercentagesMessage =
    "Non puoi utilizzare il metodo Section senza aver inserito le percentuali Tecniche !";

namespace {

using K = TConditionKind;

// Indexed by condition number, so an entry inserted in the middle would shift every later
// condition. Entries 0, 1 and 29 are fillers that HasConditionKind1X2 rejects.
constexpr K kindOfNumber[32] = {
    K::Forecast1X2,                 // 0
    K::Forecast1X2,                 // 1 the forecast itself
    K::Presences1X2,                // 2
    K::CPDFormula1X2,               // 3
    K::Consecutiveness1X2,          // 4
    K::Interruptions1X2,            // 5
    K::Symmetries1X2,               // 6
    K::Parallels1X2,                // 7
    K::SymmetriesPlusParallels1X2,  // 8
    K::CircularConvergence1X2,      // 9
    K::Repetitions1X2,              // 10
    K::MonoSequenceCount1X2,        // 11
    K::MonoSequenceLength1X2,       // 12
    K::PairSequences1X2,            // 13
    K::TripleSequences1X2,          // 14
    K::QuadSequences1X2,            // 15
    K::FilterColumns1X2,            // 16
    K::PointsColumns1X2,            // 17
    K::WeightColumns1X2,            // 18
    K::SequenceFilters1X2,          // 19
    K::PercentageSum1X2,            // 20
    K::LogarithmSum1X2,             // 21
    K::BVSPresences1X2,             // 22
    K::BVSCPDFormula1X2,            // 23
    K::BVSConsecutiveness1X2,       // 24
    K::BVSInterruptions1X2,         // 25
    K::FuturoGroups,                // 26
    K::SectionGroups,               // 27
    K::MatchPairsTotip,             // 28
    K::Forecast1X2,                 // 29 belongs to another game
    K::FirstCategoryPayouts1X2,     // 30
    K::SecondCategoryPayouts1X2,    // 31
};

// The filter sequences are compiled before the points and weight columns, the payouts before the
// method groups of Totocalcio and the match pairs of Totip.
constexpr int compileOrder[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                19, 17, 18, 20, 21, 22, 23, 24, 25, 30, 31, 26, 27, 28};

// A method group of Totocalcio: it needs the technical percentages; then its bands and the limit
// conditions that are active.
bool PrepareMethodGroup(TGame game, K group, const char* withoutPercentages)
{
    // An inactive group counts as success: it needs no percentages, and its products, bands and
    // limits are left as they were.
    if (KindState(game, group) != ConditionActive)
        return true;
    // Checked before anything is computed. The false result ends the whole preparation, not just
    // this group.
    if (!WeeklyDataState().TechnicalPercentagesPresent[size_t(game)]) {
        ShowConditionMessage(withoutPercentages, mfError | mfOKButton);
        return false;
    }
    const bool section = group == K::SectionGroups;
    if (section)
        ComputeSectionProducts();
    else
        ComputeFuturoProducts();
    RunConditionPrepare(game, group);
    for (K sub : SubKindsOf(group))
        if (GameHasKind(game, sub))
            RunConditionPrepare(game, sub);
    // the test applies the limits that are in force now, whatever an earlier prepare compiled
    const std::span<const K> subs = SubKindsOf(group);
    // The bounds check lets a group have fewer than four limits: with three sub-kinds, inForce(3)
    // is false and nothing is read past the span.
    auto inForce = [&](size_t i) { return i < subs.size() && KindState(game, subs[i]) == ConditionActive; };
    // The four flags follow the order of SubKindsOf(group), so reordering the sub-kinds there
    // changes which limit each flag switches.
    SetMethodLimitsInForce(section ? CompiledSection() : CompiledFuturo(), inForce(0), inForce(1), inForce(2),
                           inForce(3));
    return true;
}

}  // namespace

TConditionKind ConditionKindOfNumber1X2(int number)
{
    // A number outside the table, such as -1 or 40, is caught before the array is indexed and
    // yields the forecast kind. That result alone does not show that the number was valid.
    return HasConditionKind1X2(number) ? kindOfNumber[number] : K::Forecast1X2;
}

bool HasConditionKind1X2(int number)
{
    return number >= 2 && number <= 31 && number != 29;
}

std::span<const int> CompileOrder1X2()
{
    return compileOrder;
}

bool PrepareAllConditions1X2(TGame game)
{
    // Compiled ahead of the conditions and on every call, even when the flag below says that the
    // conditions are ready.
    if (ForecastStates().ForecastState[size_t(game)] == 1)
        RunConditionPrepare(game, K::Forecast1X2);
    TSystemState& systems = SystemState();
    // While this flag is set the loop is skipped, so a changed condition is compiled again only
    // after the flag has been cleared.
    if (!systems.ConditionsPreparedFlags[size_t(game)]) {
        for (int number : compileOrder) {
            const K kind = kindOfNumber[number];
            // Both games share one compile order, and kinds the game does not have are passed over
            // here.
            if (!GameHasKind(game, kind))
                continue;
            if (kind == K::FuturoGroups) {
                // Returning here leaves the prepared flag unset and the links unprepared, so the
                // next call compiles again from the start of the order, including the kinds that
                // had succeeded.
                if (!PrepareMethodGroup(game, kind, FuturoWithoutPercentagesMessage))
                    return false;
            } else if (kind == K::SectionGroups) {
                if (!PrepareMethodGroup(game, kind, SectionWithoutPercentagesMessage))
                    return false;
            } else {
                RunConditionPrepare(game, kind);
            }
        }
    }
    // Outside the flag's block, so the links are prepared on each successful call, after the
    // conditions.
    PrepareLinksInUse(game);
    systems.ConditionsPreparedFlags[size_t(game)] = true;
    return true;
}

bool PrepareExpansion1X2(TGame game)
{
    if (game != TGame::Totocalcio && game != TGame::Totip)
        return false;
    RunRecordSet& records = RunRecords();
    // Slot 0 takes the selection of the game being expanded. This happens before the conditions
    // are compiled, so it stays changed even if they fail.
    records.AnalysisSelection[0] = records.AnalysisSelection[size_t(game)];
    if (!PrepareAllConditions1X2(game))
        return false;
    // Placed before the forecast check, so the marks are refreshed even when the run then stops
    // for want of a forecast.
    ConditionMarks().UpdateConditionMarks();
    // The expansion command follows the forecast: a forecast refused just now, or none, stops here.
    return ForecastStates().ForecastState[size_t(game)] == 1;
}

SignConditionSetup WorkingSetup1X2(TGame game, uint16_t options)
{
    // Numbers the game does not use, and 0, 1 and 29, keep state 0. The array is indexed up to 31,
    // so ConditionNumberLimit1X2 must stay above that.
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    for (int number = 2; number <= 31; ++number)
        if (HasConditionKind1X2(number) && GameHasKind(game, kindOfNumber[number]))
            states[size_t(number)] = KindState(game, kindOfNumber[number]);
    // States and links are read at the time of this call, so PrepareAllConditions1X2 has to come
    // first for the links to be those just prepared.
    const LinkWorkingCopies links = LinkWorkingCopiesOf(game);
    return MakeSignConditionSetup(game, states, options, links);
}
