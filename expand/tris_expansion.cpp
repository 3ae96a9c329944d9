// The Tris driver, its loop over the placing lists and the single-tris test.
#include "expand/tris_expansion.h"

#include <vector>

namespace {

// The tests one tris goes through, in their fixed order, worked out once per run.
struct TrisTestPlan {
    std::vector<TrisTest> Tests;
    bool ResetLevels = false;
    bool ResetLinks = false;
    bool ResetCross = false;
};

TrisTestPlan MakePlan(const TrisExpansionJob& job)
{
    TrisTestPlan plan;
    plan.ResetLevels = job.Links.RecoveryLevelsInUse();
    plan.ResetLinks = job.Links.LinksInUse();
    plan.ResetCross = job.Links.LinksInUse() && job.Links.CrossLinksInUse();
    if (job.Conditions.PlacedHorseCount > 0)
        plan.Tests.push_back(TestPlacedHorsesTris);
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            plan.Tests.push_back(TrisTestOfNumber(number));
    return plan;
}

void ResetCounters(const TrisTestPlan& plan, TrisTestContext& t)
{
    if (plan.ResetLevels)
        t.Links.ResetRecoveryLevelCounters();
    if (plan.ResetLinks) {
        t.Links.ResetLinkCounters();
        if (plan.ResetCross)
            t.Links.ResetCrossLinkCounters();
    }
}

bool TestOne(const TrisExpansionJob& job, const TrisTestPlan& plan, TrisTestContext& t)
{
    ResetCounters(plan, t);
    for (TrisTest test : plan.Tests)
        if (!test(job.Conditions, t))
            return false;
    const LinkWorkingCopies& links = job.Links;
    if (links.LinksInUse()) {
        if (!t.Links.CheckLinks())
            return false;
        if (links.CrossLinksInUse() && !t.Links.CheckCrossLinks())
            return false;
    }
    return !links.RecoveryLevelsInUse() || t.Links.CheckRecoveryLevels();
}

}  // namespace

TTrisTicketRecord SingleTrisTicket(int first, int second, int third)
{
    THorseList list;
    list.Entries[0] = uint8_t(first);
    list.Entries[1] = uint8_t(second);
    list.Entries[2] = uint8_t(third);
    return HorseTripleToBits(list);
}

int TrisCopies(const TrisExpansionJob& job, int first, int second, int third)
{
    if (!job.Active(ConditionMultipleWinsTris))
        return 1;
    return MultipleWinsOf(job.Conditions, first, second, third) ? job.Conditions.MultipleWinsCount : 1;
}

void ExpandTris(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs)
{
    state.ProgressStep = 1000;
    ExpansionCounters& counters = state.Counters;
    const ExpansionSwitches& sw = state.Switches;
    const bool count = sw.ColumnBufferingOn && outputs.CoverCounts.size() >= TrisCell(30, 30, 30) + 1;
    const bool write = sw.WriteEachAcceptedColumn && outputs.File;
    const bool analyse = sw.AnalysisAllColumns && outputs.Hooks;
    const bool view = sw.ColumnViewOn && outputs.Hooks;
    const TrisTestPlan plan = MakePlan(job);
    TrisTestContext t;
    t.Links.Copies = job.Links;
    const std::vector<uint8_t> firsts = job.Forecast.Ascending(0);
    const std::vector<uint8_t> seconds = job.Forecast.Ascending(1);
    const std::vector<uint8_t> thirds = job.Forecast.Ascending(2);
    // The buffers' allocation may have failed and stopped the run before the loop.
    if (state.StopRequested())
        return;
    auto finish = [&] {
        counters.FullColumnCount = counters.ColumnsTried;
        state.Publish();
    };
    for (uint8_t f : firsts) {
        for (uint8_t s : seconds) {
            if (s == f)
                continue;
            for (uint8_t th : thirds) {
                if (th == f || th == s)
                    continue;
                t.First = f;
                t.Second = s;
                t.Third = th;
                if (TestOne(job, plan, t)) {
                    const int copies = TrisCopies(job, f, s, th);
                    const TTrisTicketRecord ticket = SingleTrisTicket(f, s, th);
                    for (int c = 0; c < copies; ++c) {
                        if (count) {
                            uint8_t& cell = outputs.CoverCounts[TrisCell(f, s, th)];
                            cell = uint8_t(cell + 1);
                            if (state.StopRequested())
                                return finish();
                        }
                        if (write && (!outputs.File->WriteColumnTris(ticket) || state.StopRequested()))
                            return finish();
                        if (analyse)
                            outputs.Hooks->CollectAnalysisTris(f, s, th);
                        if (view) {
                            outputs.Hooks->AddTicketToView(ticket);
                            if (state.StopRequested())
                                return finish();
                        }
                        ++counters.AcceptedColumnCount;
                        counters.AcceptedColumnsCost = AddCost(counters.AcceptedColumnsCost, job.CostPerColumn);
                    }
                }
                ++counters.ColumnsTried;
                if (sw.ProgressDisplayOn && ++state.PollCounter >= state.ProgressStep) {
                    state.PollCounter = 0;
                    state.PollExpansionProgress();
                    if (state.StopRequested())
                        return finish();
                }
            }
        }
    }
    finish();
}

void TestColumnTris(const TrisExpansionJob& job, int first, int second, int third, ConditionResultsTris& results)
{
    TrisTestPlan plan = MakePlan(job);
    TrisTestContext t;
    t.Links.Copies = job.Links;
    t.First = uint8_t(first);
    t.Second = uint8_t(second);
    t.Third = uint8_t(third);
    ResetCounters(plan, t);
    if (job.Conditions.PlacedHorseCount > 0)
        results[ConditionPlacedHorsesTris] = TestPlacedHorsesTris(job.Conditions, t) ? 1 : 0;
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            results[size_t(number)] = TrisTestOfNumber(number)(job.Conditions, t) ? 1 : 0;
    if (job.Links.LinksInUse()) {
        results[ConditionLinksTris] = t.Links.CheckLinks() ? 1 : 0;
        if (job.Links.CrossLinksInUse())
            results[ConditionCrossLinksTris] = t.Links.CheckCrossLinks() ? 1 : 0;
    }
    if (job.Links.RecoveryLevelsInUse())
        results[ConditionRecoveryLevelsTris] = t.Links.CheckRecoveryLevels() ? 1 : 0;
    if (job.Active(ConditionMultipleWinsTris))
        results[ConditionMultipleWinsTris] = TestMultipleWinsTris(job.Conditions, t) ? 1 : 0;
}
