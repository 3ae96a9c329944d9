// The kinds' checks and the Link checks of a family's compile.
#include "expand/condition_preparation.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/system_state.h"

// Prepares a game's forecast, conditions and Links before a run. PrepareConditionsInOrder drives
// the sequence, calling RunConditionPrepare for the forecast and for each kind, then
// PrepareLinksInUse. A kind is checked only while active and with data present, and its routine
// receives the state by reference, so it can change it.
void RunConditionPrepare(TGame game, TConditionKind kind)
{
    uint16_t& state = KindState(game, kind);
    TConditionSlot& slot = KindSlot(game, kind);
    if (state != ConditionActive || !slot.Data)
        return;
    TConditionPrepare prepare = ConditionKindHooks(kind).Prepare;
    if (prepare)
        prepare(game, kind, *slot.Data, state);
}

void PrepareLinksInUse(TGame game)
{
    // Must come first: the tests below read the counts it refreshes to decide which groups are
    // checked.
    CountLinks(game);
    TGameConditions& conditions = GameConditions(game);
    const TLinkCounts& counts = LinkCounts();
    if (counts.LinkUpperBound[size_t(game)] != 0 && conditions.Links)
        PrepareLinks(game, *conditions.Links);
    if (counts.CrossLinkState[size_t(game)] != 0 && conditions.CrossLinks)
        PrepareCrossLinks(game, *conditions.CrossLinks);
    if (counts.HighestRecoveryLevel[size_t(game)] != 0 && conditions.RecoveryLevels)
        PrepareRecoveryLevels(game, *conditions.RecoveryLevels);
    // Stricter than the tests above: here the state must equal ConditionActive, not merely differ
    // from 0.
    if (counts.CrossedRecoveryLevelState[size_t(game)] == ConditionActive && conditions.CrossedRecoveryLevels)
        PrepareCrossedRecoveryLevels(game, *conditions.CrossedRecoveryLevels);
}

bool PrepareConditionsInOrder(TGame game, TConditionKind forecastKind, std::span<const TConditionKind> order)
{
    if (ForecastStates().ForecastState[size_t(game)] == 1)
        RunConditionPrepare(game, forecastKind);
    TSystemState& systems = SystemState();
    // The flag skips only the kinds; the forecast and the Links are checked again on every call.
    if (!systems.ConditionsPreparedFlags[size_t(game)])
        for (TConditionKind kind : order)
            RunConditionPrepare(game, kind);
    PrepareLinksInUse(game);
    systems.ConditionsPreparedFlags[size_t(game)] = true;
    return true;
}
