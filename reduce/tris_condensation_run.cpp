// The Tris condensation of a run.
#include "reduce/tris_condensation_run.h"

#include "conditions/condition_store.h"
#include "core/forecast_tris.h"
#include "core/run_records.h"
#include "expand/tris_conditions.h"
#include "reduce/tris_condensation.h"

// Turns the tris accepted by the expansion loop into tickets and proves them before they are kept
// or written. The run's work table of counts is handed over to be used up, and progress flows back
// into the run's counters, which are published as they grow. The summed ticket cost must then
// equal the accepted cost. A stopped or unproved run returns an empty ticket list and writes
// nothing.
uint32_t CostOfTicketsTris(const std::vector<TTrisTicketRecord>& tickets, uint16_t costPerColumn)
{
    uint32_t cost = 0;
    for (const TTrisTicketRecord& t : tickets)
        if (t.BetType != 0)
            cost = AddCost(cost, uint64_t(t.Multiplier) * costPerColumn);
    return cost;
}

TrisRunCondensation CondenseAcceptedTris(const TReductionRun& run, uint16_t costPerColumn)
{
    TrisRunCondensation out;
    ExpansionRunState& state = *run.State;
    ColumnBuffers& buffers = *run.Buffers;
    TrisCondensationInput in;
    in.Forecast = &TrisForecastTables();
    in.CoverCounts = buffers.TrisWorkTable1;
    in.TicketTypes = RunRecords().CondensationOptionsTris;
    in.Repeats = KindState(run.Game, TConditionKind::MultipleWinsTris) == ConditionActive
                     ? TrisConditionTables().MultipleWinsCount
                     : 1;
    in.AcceptedCount = state.Counters.AcceptedColumnCount;
    in.Stopped = [&state] { return state.StopRequested(); };
    // Progress reports a running total, so it is added to this starting value: with 10 before,
    // reports of 3 and 5 give 13 and 15.
    const uint32_t mergedBefore = state.Counters.MergedColumnCount;
    in.Progress = [&state, mergedBefore](uint32_t, uint32_t merged) {
        state.Counters.MergedColumnCount = mergedBefore + merged;
        state.Publish();
    };
    TrisCondensationResult r = CondenseTicketsTris(in);
    state.Counters.MergedColumnCount = mergedBefore + r.Merged;
    state.Publish();
    // This comes before the cost check because a condensation cut short leaves tris uncovered, and
    // the totals would differ.
    if (r.Stopped || state.StopRequested())
        return out;
    out.Verified = CostOfTicketsTris(r.Tickets, costPerColumn) == state.Counters.AcceptedColumnsCost;
    if (!out.Verified)
        return out;
    // Only the count is capped at the table's size, and it includes tickets merged away; the list
    // itself stays whole.
    buffers.TrisTicketCount = uint16_t(std::min<size_t>(r.Tickets.size(), ColumnBuffers::TrisTicketTableEntries));
    if ((run.Options & OptionWriteColumnFile) && run.File) {
        out.Written = true;
        for (const TTrisTicketRecord& t : r.Tickets)
            if (t.BetType != 0 && !run.File->WriteColumnTris(t)) {
                out.Written = false;
                break;
            }
    }
    out.Tickets = std::move(r.Tickets);
    return out;
}
