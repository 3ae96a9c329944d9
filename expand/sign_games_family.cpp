// Totocalcio and Totip in the expansion run: their preparation, their job over the two part lists
// and what the run does for them before and after the loop.
#include "expand/sign_games_family.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "conditions/condition_store.h"
#include "core/forecast_1x2.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/bank_columns.h"
#include "expand/column_filter_1x2.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_run.h"
#include "expand/run_analysis_part.h"
#include "expand/sign_games_expansion.h"
#include "expand/sign_games_preparation.h"
#include "ui/message_box.h"

namespace {

// The analysis of a chunk counted on a testing thread, and the signs the chunk's columns carry.
class RunPart1X2 : public TRunAnalysisPart<SignMasks> {
public:
    void Collect1X2(const SignMasks& column) override
    {
        // Analysis can be null, in which case nothing is counted, yet the signs below are still
        // gathered because the report of lost signs reads them and not the counters.
        if (Analysis)
            Analysis->Collect1X2(column);
        for (size_t s = 0; s < 3; ++s)
            Carried[s] |= column[s];
    }
};

// What the accept path hands on besides the file and the buffers, on the loops' own thread: the
// run's collector, the view, and the signs the accepted columns carry for the report of the lost
// signs. Parts are made on the testing threads, from the collector alone.
class RunHooks1X2 : public AcceptedColumnHooks1X2 {
public:
    explicit RunHooks1X2(TGame game) : game_(game) {}
    void CollectAnalysis1X2(const SignMasks& column) override
    {
        if (Collector)
            Collector->Collect1X2(column);
        // Bit r of carried_[s] is set once some accepted column has sign s in row r. OR gives the
        // same result in whatever order columns arrive and however often a sign repeats, so
        // columns handed over singly and whole parts can be mixed.
        for (size_t s = 0; s < 3; ++s)
            carried_[s] |= column[s];
    }
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override
    {
        return RunPart1X2::Make<RunPart1X2>(Collector);
    }
    void AddAnalysisPart(const TAcceptedColumnCollector& part) override
    {
        // The unchecked cast holds because NewAnalysisPart above makes only RunPart1X2 objects.
        // Another part type there needs a change here too.
        const auto& p = static_cast<const RunPart1X2&>(part);
        p.AddAnalysisTo(Collector);
        for (size_t s = 0; s < 3; ++s)
            carried_[s] |= p.Carried[s];
    }
    void AddColumnToView(const SignMasks& column) override { ExpansionHooks().AddColumnToView(game_, column); }
    void ShowViewPage(ExpansionRunState& state) override { ExpansionHooks().ShowViewPage(game_, state); }
    const SignMasks& Carried() const { return carried_; }

    // Not owned. It is null until Run or FilterRecords sets it from the outputs, which has to
    // happen before the loop starts because the testing threads read it in NewAnalysisPart.
    TAcceptedColumnCollector* Collector = nullptr;

private:
    TGame game_;
    SignMasks carried_{};
};

class SignGamesRunJob : public TExpansionJob {
public:
    // The job gets its own copy of the part lists, so the pre-filter's compaction leaves those of
    // RunRecords intact. The price is raised to 0 before the cast, since -1 would otherwise turn
    // into 65535.
    SignGamesRunJob(TGame game, uint16_t options)
        : game_(game),
          job_(SignGamesJobFromForecast(SignForecastTables(), RunRecords().FirstPartColumns,
                                        RunRecords().SecondPartColumns, WorkingSetup1X2(game, options),
                                        uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)])))),
          hooks_(game)
    {
        job_.Threads = ExpansionResults().Threads;
    }

    // A negative count becomes 0 instead of wrapping: -1 would be reported as 4294967295 columns.
    uint32_t FullColumnCount() const override { return uint32_t(std::max<int32_t>(0, job_.ForecastColumnCount)); }

    void Run(ExpansionRunState& state, const TExpansionOutputs& outputs) override
    {
        hooks_.Collector = outputs.Collector;
        // Without Feeds the loop gets null hooks, so there is neither analysis nor view and the
        // carried signs stay empty. ReportLostSigns therefore depends on a run that had Feeds set.
        ExpandSignGames(job_, state, {outputs.File, outputs.Buffers, outputs.Feeds ? &hooks_ : nullptr});
    }

    void ReportLostSigns() override { ReportLostSigns1X2(game_, hooks_.Carried()); }

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        // Built at the first block and kept for the following ones. It is declared after job_ and
        // rowSets_, so it is destroyed before the members it was built from.
        if (!filter_)
            filter_.emplace(job_, rowSets_);
        hooks_.Collector = outputs.Collector;
        return filter_->FilterRecords(records, count, state,
                                      {outputs.File, outputs.Buffers, outputs.Feeds ? &hooks_ : nullptr});
    }

    bool BankColumnWithin(std::span<const uint8_t, 32> column, int maxErrors) const override
    {
        return BankColumnWithin1X2(job_.Conditions, column, maxErrors);
    }

private:
    TGame game_;
    SignGamesExpansionJob job_;
    RunHooks1X2 hooks_;
    // Copied when the job is made, so a later compile of the forecast does not alter the row sets
    // a running filter was given.
    std::array<uint8_t, ForecastRowsMax> rowSets_ = SignForecastTables().ForecastRowSets;
    std::optional<ColumnFilter1X2> filter_;
};

bool NeedsPreviousContest1X2(TGame game, uint16_t options)
{
    return KindState(game, TConditionKind::Repetitions1X2) == ConditionActive || (options & OptionAnalysis);
}

std::unique_ptr<TExpansionJob> MakeSignGamesJob(TGame game, uint16_t options)
{
    return std::make_unique<SignGamesRunJob>(game, options);
}

uint32_t AdjustCost1X2(TGame game, uint32_t cost)
{
    return game == TGame::Totip ? CorsaPlusCost(cost, SignForecastTables().PlusRaceCount) : cost;
}

}  // namespace

const TExpansionFamily& SignGamesFamily()
{
    // Built at the first call and kept for the life of the program, so callers may hold on to the
    // reference. Fields not assigned here keep the defaults of TExpansionFamily.
    static const TExpansionFamily family = [] {
        TExpansionFamily f;
        f.Prepare = PrepareExpansion1X2;
        f.PrepareConditions = PrepareAllConditions1X2;
        f.NeedsPreviousContest = NeedsPreviousContest1X2;
        f.MakeJob = MakeSignGamesJob;
        f.Reducible = true;
        f.ReductionMethods = ReductionMethodCoverage | ReductionMethodFirstFit;
        f.Condenses = true;
        f.ViewAsPages = true;
        f.ShowsGuaranteedWins = true;
        f.AdjustCost = AdjustCost1X2;
        f.FiltersColumnFiles = true;
        f.TestsBankColumns = true;
        return f;
    }();
    return family;
}

uint32_t CorsaPlusCost(uint32_t cost, uint16_t races)
{
    // The number of pairs among the races: 5 races give 5 * 4 / 2 = 10. The division is exact
    // because one of two consecutive numbers is even.
    uint32_t factor = 1;
    if (races >= 3 && races <= 8)
        factor = uint32_t(races) * (races - 1) / 2;
    // A cost already at the mark stays there and is not multiplied. Otherwise the product is
    // formed in 64 bits, as 200000000 * 28 = 5600000000 would not fit in 32.
    return cost >= CostOverflowMark ? CostOverflowMark : AddCost(0, uint64_t(cost) * factor);
}

void ReportLostSigns1X2(TGame game, const SignMasks& carried)
{
    const ForecastTables1X2& forecast = SignForecastTables();
    const int rows = GameFacts(game).Positions;
    static const char signs[3] = {'1', 'X', '2'};
    for (int r = 0; r < rows; ++r) {
        std::string lost;
        // The two sides are indexed the opposite way round: the forecast has one set per row with
        // a bit per sign, carried has one mask per sign with a bit per row. With row set 5 (signs
        // 1 and 2) and bit r set only in carried[0], the row has lost "2".
        for (int s = 0; s < 3; ++s)
            if ((forecast.ForecastRowSets[size_t(r)] & (1u << s)) && !(carried[size_t(s)] & (1u << r)))
                lost += signs[s];
        if (!lost.empty())
            AppMessageBox("Analisi Casella N. " + std::to_string(r + 1) + ", segni persi nello sviluppo: " + lost + " !",
                          mfWarning | mfOKButton);
    }
}
