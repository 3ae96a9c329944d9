// The Tris driver, its loop over the placing lists and the single-tris test.
#include "expand/tris_expansion.h"

#include <vector>

namespace {

TrisTestPlan MakePlan(const TrisExpansionJob& job)
{
    TrisTestPlan plan;
    if (job.Conditions.PlacedHorseCount > 0)
        plan.Tests.push_back(TestPlacedHorsesTris);
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            plan.Tests.push_back(TrisTestOfNumber(number));
    return plan;
}

bool TestOne(const TrisExpansionJob& job, const TrisTestPlan& plan, TrisTestContext& t)
{
    t.Links.ResetColumnCounters();
    for (TrisTest test : plan.Tests)
        if (!test(job.Conditions, t))
            return false;
    return t.Links.ColumnChecksHold();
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

TrisLoop::TrisLoop(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs)
    : job_(job), state_(state), outputs_(outputs), plan_(MakePlan(job))
{
    const ExpansionSwitches& sw = state.Switches;
    count_ = sw.ColumnBufferingOn && outputs.CoverCounts.size() >= TrisCell(30, 30, 30) + 1;
    write_ = sw.WriteEachAcceptedColumn && outputs.File;
    analyse_ = sw.AnalysisAllColumns && outputs.Hooks;
    view_ = sw.ColumnViewOn && outputs.Hooks;
    t_.Links.Copies = job.Links;
}

bool TrisLoop::Try(uint8_t f, uint8_t s, uint8_t th)
{
    ExpansionCounters& counters = state_.Counters;
    t_.First = f;
    t_.Second = s;
    t_.Third = th;
    if (TestOne(job_, plan_, t_)) {
        const int copies = TrisCopies(job_, f, s, th);
        const TTrisTicketRecord ticket = SingleTrisTicket(f, s, th);
        for (int c = 0; c < copies; ++c) {
            if (count_) {
                uint8_t& cell = outputs_.CoverCounts[TrisCell(f, s, th)];
                cell = uint8_t(cell + 1);
                if (state_.StopRequested())
                    return false;
            }
            if (write_ && (!outputs_.File->WriteColumnTris(ticket) || state_.StopRequested()))
                return false;
            if (analyse_)
                outputs_.Hooks->CollectAnalysisTris(f, s, th);
            if (view_) {
                outputs_.Hooks->AddTicketToView(ticket);
                if (state_.StopRequested())
                    return false;
            }
            ++counters.AcceptedColumnCount;
            counters.AcceptedColumnsCost = AddCost(counters.AcceptedColumnsCost, job_.CostPerColumn);
        }
    }
    ++counters.ColumnsTried;
    if (state_.Switches.ProgressDisplayOn && ++state_.PollCounter >= state_.ProgressStep) {
        state_.PollCounter = 0;
        state_.PollExpansionProgress();
        if (state_.StopRequested())
            return false;
    }
    return true;
}

void ExpandTris(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs)
{
    state.ProgressStep = 1000;
    ExpansionCounters& counters = state.Counters;
    TrisLoop loop(job, state, outputs);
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
                if (!loop.Try(f, s, th))
                    return finish();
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
    t.Links.ResetColumnCounters();
    if (job.Conditions.PlacedHorseCount > 0)
        results[ConditionPlacedHorsesTris] = TestPlacedHorsesTris(job.Conditions, t) ? 1 : 0;
    for (int number = ConditionEvenOddTris; number <= ConditionPercentageSumTris; ++number)
        if (job.Active(number))
            results[size_t(number)] = TrisTestOfNumber(number)(job.Conditions, t) ? 1 : 0;
    t.Links.RecordColumnChecks(results, ConditionLinksTris, ConditionCrossLinksTris, ConditionRecoveryLevelsTris,
                               job.Links.LinksInUse());
    if (job.Active(ConditionMultipleWinsTris))
        results[ConditionMultipleWinsTris] = TestMultipleWinsTris(job.Conditions, t) ? 1 : 0;
}
