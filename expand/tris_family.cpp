// The Tris row of the expansion's families.
#include "expand/tris_family.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "core/forecast_state.h"
#include "core/percentage_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/bank_columns.h"
#include "expand/column_filter_tris.h"
#include "expand/condition_preparation.h"
#include "expand/expansion_hooks.h"
#include "expand/link_bookkeeping.h"
#include "ui/message_box.h"

namespace {

using K = TConditionKind;

// Condition numbers 0..19; the numbers without a kind of their own hold the forecast's.
constexpr K kindOfNumber[ConditionNumberLimitTris] = {
    K::ForecastTris,        K::ForecastTris,          K::ForecastTris,       K::EvenOddTris,
    K::RisingFallingTris,   K::IntervalsTris,         K::AllowedSumsTris,    K::ExcludedSumsTris,
    K::AllowedProductsTris, K::RemaindersTris,        K::MinDistanceTris,    K::MeanDistanceTris,
    K::MaxDistanceTris,     K::ExcludedTris,          K::FilterColumnsTris,  K::PercentageSumTris,
    K::ForecastTris,        K::ForecastTris,          K::ForecastTris,       K::MultipleWinsTris,
};

// This order differs from the order by number: intervals come before rising/falling, the maximum
// distance before the mean, and the multiple wins (number 19) before the filter columns (14) and
// the percentage sum (15). It holds each kind of kindOfNumber once, except the forecast, so a new
// kind needs a place in both tables.
constexpr K compileOrder[] = {
    K::EvenOddTris,     K::IntervalsTris,    K::RisingFallingTris, K::AllowedSumsTris, K::ExcludedSumsTris,
    K::AllowedProductsTris, K::RemaindersTris, K::MinDistanceTris, K::MaxDistanceTris, K::MeanDistanceTris,
    K::ExcludedTris,    K::MultipleWinsTris, K::FilterColumnsTris, K::PercentageSumTris,
};

const char* const NoTicketTypeMessage =
    "Non hai messo in gioco neppure un tipo di biglietto tra quelle accorpate possibili !";

// What the accept path hands on: the run's collector, the horses the accepted tris carry in each
// placing, for the report of the lost horses, and the tickets of the on-screen view.
class RunHooksTris : public AcceptedTrisHooks {
public:
    // Tickets that arrive before SetState are dropped, since the view needs the run's state.
    void AddTicketToView(const TTrisTicketRecord& ticket) override
    {
        if (state_)
            ExpansionHooks().AddTicketToView(ticket, *state_);
    }
    // Keeps only the address, so the state must outlive every call of the hooks that follows;
    // OutputsFor sets it again for each call.
    void SetState(ExpansionRunState& state) { state_ = &state; }
    // The horses count from 1 and the arrays from 0: the tris 7-3-12 sets carried_[0][6],
    // carried_[1][2] and carried_[2][11]. A horse 0 would wrap to a huge index, so callers must
    // pass 1..TrisHorses.
    void CollectAnalysisTris(int first, int second, int third) override
    {
        if (Collector)
            Collector->CollectTris(first, second, third);
        // Marked even without a collector, because the report of the lost horses needs them in
        // either case.
        carried_[0][size_t(first - 1)] = true;
        carried_[1][size_t(second - 1)] = true;
        carried_[2][size_t(third - 1)] = true;
    }
    const std::array<std::array<bool, TrisHorses>, 3>& Carried() const { return carried_; }

    // Borrowed from the run's outputs and replaced at each OutputsFor; null means nothing
    // collects.
    TAcceptedColumnCollector* Collector = nullptr;

private:
    // Starts all false and is only ever set, so the marks add up over all the calls of one job.
    std::array<std::array<bool, TrisHorses>, 3> carried_{};
    ExpansionRunState* state_ = nullptr;
};

// The constructor takes the compiled tables at once, so the preparation must have succeeded before
// a job is made.
class TrisRunJob : public TExpansionJob {
public:
    explicit TrisRunJob(TGame game) : job_(TrisJobFromPrepared(game)) {}

    uint32_t FullColumnCount() const override { return 0; }

    void Run(ExpansionRunState& state, const TExpansionOutputs& outputs) override
    {
        ExpandTris(job_, state, OutputsFor(state, outputs));
    }

    // Meaningful only after a run with Feeds set: without it the hooks are never handed out, no
    // horse is marked, and every horse of the forecast would count as lost.
    void ReportLostSigns() override { ReportLostHorsesTris(hooks_.Carried()); }

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        // Built from the job at the first block of records and kept, so that later blocks reuse
        // it.
        if (!filter_)
            filter_.emplace(job_);
        return filter_->FilterRecords(records, count, state, OutputsFor(state, outputs));
    }

    bool BankColumnWithin(std::span<const uint8_t, 32> column, int maxErrors) const override
    {
        return BankColumnWithinTris(job_, column, maxErrors);
    }

private:
    TrisOutputs OutputsFor(ExpansionRunState& state, const TExpansionOutputs& outputs)
    {
        TrisOutputs out;
        out.File = outputs.File;
        if (outputs.Buffers)
            out.CoverCounts = outputs.Buffers->TrisWorkTable1;
        hooks_.SetState(state);
        hooks_.Collector = outputs.Collector;
        // The pointer leads into this job, so the returned outputs must not outlive it.
        out.Hooks = outputs.Feeds ? &hooks_ : nullptr;
        return out;
    }

    TrisExpansionJob job_;
    RunHooksTris hooks_;
    std::optional<ColumnFilterTris> filter_;
};

bool NeedsPreviousContestTris(TGame, uint16_t)
{
    return false;
}

std::unique_ptr<TExpansionJob> MakeTrisJob(TGame game, uint16_t)
{
    return std::make_unique<TrisRunJob>(game);
}

}  // namespace

TConditionKind ConditionKindOfNumberTris(int number)
{
    // Numbers outside the table, such as -1 or 20, get the forecast kind instead of reading past
    // its ends.
    return number >= 0 && number < ConditionNumberLimitTris ? kindOfNumber[number] : K::ForecastTris;
}

std::span<const TConditionKind> CompileOrderTris()
{
    return compileOrder;
}

bool PrepareAllConditionsTris(TGame game)
{
    return PrepareConditionsInOrder(game, K::ForecastTris, compileOrder);
}

bool PrepareExpansionTris(TGame game)
{
    // Refused before anything is written to the shared run records.
    if (game != TGame::Tris)
        return false;
    RunRecordSet& records = RunRecords();
    // Slot 0 takes the selection of this game, and does so even when the compile below then fails.
    records.AnalysisSelection[0] = records.AnalysisSelection[size_t(game)];
    if (!PrepareAllConditionsTris(game))
        return false;
    // Follows the compile, which can suspend a refused condition; the marks would otherwise show
    // the states from before it.
    ConditionMarks().UpdateConditionMarks();
    return ForecastStates().ForecastState[size_t(game)] == 1;
}

TrisExpansionJob TrisJobFromPrepared(TGame game)
{
    TrisExpansionJob job;
    job.Forecast = TrisForecastTables();
    job.Conditions = TrisConditionTables();
    // Numbers 0 to 2 are never visited and 16 to 18 are skipped by the test of the kind, so their
    // working states keep their defaults.
    for (int number = ConditionEvenOddTris; number < ConditionNumberLimitTris; ++number) {
        const K kind = kindOfNumber[number];
        if (kind != K::ForecastTris)
            job.WorkingStates[size_t(number)] = KindState(game, kind);
    }
    // The race's percentages as they stand now: the weekly data may have changed since the compile.
    job.Conditions.TechnicalPercent = PercentageTableTris().TechnicalPercent;
    // The placed horses come with the forecast, but PlacedHorsesKind reads them from the
    // conditions, hence the copy.
    job.Conditions.PlacedHorseCount = job.Forecast.PlacedHorseCount;
    job.Conditions.PlacedHorses = job.Forecast.PlacedHorses;
    job.Links = LinkWorkingCopiesOf(game);
    // A negative price becomes 0; cast directly, -1 would turn into 65535.
    job.CostPerColumn = uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)]));
    return job;
}

bool TrisCondensationRefused(TGame)
{
    if (RunRecords().CondensationOptionsTris != 0)
        return false;
    AppMessageBox(NoTicketTypeMessage, mfError | mfOKButton);
    return true;
}

// Shows one message box per lost horse and placing. With p = 1 and h = 5 it reads
// PlacingFlags[1][4] and carried[1][4], and names horse 5 in position 2.
void ReportLostHorsesTris(const std::array<std::array<bool, TrisHorses>, 3>& carried)
{
    const ForecastTablesTris& forecast = TrisForecastTables();
    for (int p = 0; p < 3; ++p)
        for (int h = 1; h <= TrisHorses; ++h)
            if (forecast.PlacingFlags[size_t(p)][size_t(h - 1)] && !carried[size_t(p)][size_t(h - 1)])
                AppMessageBox("Analisi:  Cavallo N. " + std::to_string(h) + " perso nello sviluppo in " +
                                  std::to_string(p + 1) + "a posizione !",
                              mfWarning | mfOKButton);
}

const TExpansionFamily& TrisFamily()
{
    // Filled once, at the first call, so the returned reference stays valid for the rest of the
    // program.
    static const TExpansionFamily family = [] {
        TExpansionFamily f;
        f.Prepare = PrepareExpansionTris;
        f.PrepareConditions = PrepareAllConditionsTris;
        f.NeedsPreviousContest = NeedsPreviousContestTris;
        f.MakeJob = MakeTrisJob;
        f.Reducible = false;
        f.ReductionMethods = 0;
        f.Condenses = true;
        f.CondensationRefused = TrisCondensationRefused;
        f.ViewAsPages = false;
        f.ShowsGuaranteedWins = false;
        f.FiltersColumnFiles = true;
        f.TestsBankColumns = true;
        return f;
    }();
    return family;
}
