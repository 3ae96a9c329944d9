// Enalotto and Lotto in the expansion run: their preparation, their job over the combinations of the
// forecast's numbers and what the run does for them before and after the loop.
#include "expand/number_games_family.h"

#include <memory>

#include "core/combinations.h"
#include "core/forecast_lotto_enalotto.h"
#include "expand/bank_columns.h"
#include "expand/column_filter_numbers.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_run.h"
#include "expand/number_games_expansion.h"
#include "expand/number_games_preparation.h"

namespace {

// What the accept path hands on: each accepted combination to the run's collector and to the
// on-screen list of the run.
class RunHooksLottoEnalotto : public AcceptedCombinationHooks {
public:
    RunHooksLottoEnalotto(TGame game, ExpansionRunState& state, TAcceptedColumnCollector* collector)
        : game_(game), state_(state), collector_(collector)
    {
    }
    // With no collector the combination is dropped here, so a run without analysis still goes
    // through the same hook.
    void CollectAnalysisLottoEnalotto(const NumberListBytes& numbers, int k) override
    {
        if (collector_)
            collector_->CollectLottoEnalotto(numbers, k);
    }
    // Made on the testing threads, from the collector alone.
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override
    {
        // Without a collector the null sends the combinations one by one to
        // CollectAnalysisLottoEnalotto, which then drops them.
        return collector_ ? collector_->NewPart() : nullptr;
    }
    void AddAnalysisPart(const TAcceptedColumnCollector& part) override
    {
        if (collector_)
            collector_->AddPart(part);
    }
    void AddColumnToView(const NumberSetWords& words) override { ExpansionHooks().AddNumbersToView(game_, words, state_); }

private:
    TGame game_;
    ExpansionRunState& state_;
    TAcceptedColumnCollector* collector_;
};

class NumberGamesRunJob : public TExpansionJob {
public:
    // The constructor reads the compiled forecast and the working condition states, so the job has
    // to be made after PrepareExpansionLottoEnalotto has run for the same game. The first-fit
    // limits are left for Run or FilterRecords, because the reduction method comes only with the
    // run's state.
    NumberGamesRunJob(TGame game, uint16_t options) : game_(game)
    {
        (void)options;
        const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
        job_.Conditions = WorkingSetupLottoEnalotto(game);
        job_.ForecastNumbers = forecast.ForecastNumbers;
        // Lotto and the columns of more than six numbers always go through the sorting generator.
        job_.ForecastAscending = forecast.ForecastAscending && game == TGame::Enalotto && forecast.ColumnSize == 6;
        job_.CombinationCost = CombinationCostOf(game, forecast.ColumnSize);
        // Ten forecast numbers in columns of six give 210 combinations. The count is narrowed to
        // 32 bits here; the preparation asks the user before going on with a count above
        // CombinationLimit.
        job_.FullColumnCount = uint32_t(CountCombinations(forecast.NumberCount(), forecast.ColumnSize));
        job_.Threads = ExpansionResults().Threads;
        wheels_ = forecast.ForecastWheels;
        columnSize_ = forecast.ColumnSize;
    }

    uint32_t FullColumnCount() const override { return job_.FullColumnCount; }

    void Run(ExpansionRunState& state, const TExpansionOutputs& outputs) override
    {
        // Kept in the member because ReducedInLoop answers from it; until Run or the first
        // FilterRecords has set it, the method counts as 0 and ReducedInLoop returns false.
        reductionMethod_ = state.Switches.ReductionMethod;
        job_.FirstFit = FirstFitParametersOf(game_, columnSize_, reductionMethod_);
        // The hooks live on the stack, which is enough because the whole expansion happens inside
        // the next call. The filter path returns between blocks of records and so keeps its hooks
        // in a member.
        RunHooksLottoEnalotto hooks(game_, state, outputs.Collector);
        // When Feeds is off the hooks are null, so neither the collector nor the on-screen list
        // receives anything, even if a collector was given.
        ExpandLottoEnalotto(job_, state, {outputs.File, outputs.Buffers, outputs.Feeds ? &hooks : nullptr});
    }

    uint16_t FileFlags(TGame game, uint16_t options, uint16_t reductionMethod) const override
    {
        return ColumnFileFlags(game, options, reductionMethod, columnSize_ > 6, wheels_);
    }

    bool ReducedInLoop() const override
    {
        // Lotto reduces in the loop with any nonzero method, Enalotto only with method 2;
        // Enalotto's method 1 works on the buffered columns after the loop.
        return reductionMethod_ != 0 && (game_ == TGame::Lotto || reductionMethod_ == 2);
    }

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        // The first call fixes the method, the hooks and the outputs; later calls ignore their
        // outputs argument. The hooks hold a reference to the first call's state, so that state
        // must outlive the whole series of calls.
        if (!filter_) {
            // the accept path and its first fit last for the whole file
            reductionMethod_ = state.Switches.ReductionMethod;
            job_.FirstFit = FirstFitParametersOf(game_, columnSize_, reductionMethod_);
            filterHooks_ = std::make_unique<RunHooksLottoEnalotto>(game_, state, outputs.Collector);
            filterOutputs_ = {outputs.File, outputs.Buffers, outputs.Feeds ? filterHooks_.get() : nullptr};
            filter_ = std::make_unique<ColumnFilterNumbers>(job_, state, filterOutputs_);
        }
        return filter_->FilterRecords(records, count, state);
    }

    bool BankColumnWithin(std::span<const uint8_t, 32> column, int maxErrors) const override
    {
        return BankColumnWithinNumbers(job_.Conditions, column, maxErrors);
    }

private:
    TGame game_;
    NumberGamesExpansionJob job_;
    uint16_t wheels_ = 0;
    int columnSize_ = 6;
    uint16_t reductionMethod_ = 0;
    // These three members are declared in order of dependence. Members are destroyed in reverse,
    // so the filter goes first, while the outputs, the hooks and the job it was built on still
    // exist.
    std::unique_ptr<RunHooksLottoEnalotto> filterHooks_;
    NumberGamesOutputs filterOutputs_;
    std::unique_ptr<ColumnFilterNumbers> filter_;
};

bool NoPreviousContest(TGame, uint16_t)
{
    return false;
}

std::unique_ptr<TExpansionJob> MakeNumberGamesJob(TGame game, uint16_t options)
{
    return std::make_unique<NumberGamesRunJob>(game, options);
}

// Both rows share everything but the methods that run after the loop. Lotto passes 0 because its
// reduction is finished when the loop ends.
TExpansionFamily MakeRow(uint8_t methodsAfterLoop)
{
    TExpansionFamily f;
    f.Prepare = PrepareExpansionLottoEnalotto;
    f.PrepareConditions = PrepareAllConditionsLottoEnalotto;
    f.NeedsPreviousContest = NoPreviousContest;
    f.MakeJob = MakeNumberGamesJob;
    f.Reducible = true;
    f.ReductionMethods = methodsAfterLoop;
    // Neither game condenses: the bit is switched off in the stored word.
    f.Condenses = false;
    f.ViewAsPages = false;
    f.ShowsGuaranteedWins = false;
    f.FiltersColumnFiles = true;
    f.TestsBankColumns = true;
    return f;
}

}  // namespace

const TExpansionFamily& NumberGamesFamily(TGame game)
{
    // Each row is built once, on the first call, and lasts until the program ends, so callers may
    // keep the reference. Every game other than Lotto gets the Enalotto row.
    static const TExpansionFamily enalotto = MakeRow(ReductionMethodCoverage);
    static const TExpansionFamily lotto = MakeRow(0);
    return game == TGame::Lotto ? lotto : enalotto;
}
