// Totogol in the expansion run: its preparation, its job over the eight levels and what the run does
// for it before and after the loop.
#include "expand/totogol_family.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/forecast_totogol.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/bank_columns.h"
#include "expand/column_filter_totogol.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_run.h"
#include "expand/run_analysis_part.h"
#include "expand/totogol_expansion.h"
#include "expand/totogol_preparation.h"
#include "ui/message_box.h"

// Fits Totogol into the expansion run: a row of functions and flags from which the run prepares,
// makes a job and asks what the game supports. The job takes its copy of the forecast and
// conditions when constructed, then either expands the forecast through the nested levels or
// filters blocks of a column file's records. Both ways feed accepted columns to one hooks object,
// which passes them to the collector and the view and counts the columns holding each box. Those
// counts feed the report of lost boxes, so that report must follow the run.
const char* const TotogolNoPlayTypeMessage =
    "Non hai messo in gioco neppure un tipo di giocata tra quelle accorpate possibili !";

namespace {

// The analysis of a chunk counted on a testing thread, and the boxes the chunk's columns hold.
class RunPartTotogol : public TRunAnalysisPart<std::array<uint32_t, 32>> {
public:
    // Works on a testing thread and writes only to this part, so it needs no lock; the totals are
    // joined later in AddAnalysisPart.
    void CollectTotogol(const std::array<uint8_t, 8>& boxes) override
    {
        if (Analysis)
            Analysis->CollectTotogol(boxes);
        // Counted even without an Analysis, because the lost boxes depend on it. Boxes run 1..32,
        // so box 32 goes to index 31; a 0 would index out of the array.
        for (uint8_t b : boxes)
            ++Carried[size_t(b - 1)];
    }
};

// What the accept path hands on besides the file and the buffers: the run's collector, the view,
// and the boxes the accepted columns hold for the report of the lost boxes. Parts are made on the
// testing threads, from the collector alone.
class RunHooksTotogol : public AcceptedColumnHooksTotogol {
public:
    // The route for columns handed on one by one; columns counted in a part come in through
    // AddAnalysisPart instead, so a column must take just one of the two or it counts twice.
    void CollectAnalysisTotogol(const TotogolColumn& column) override
    {
        if (Collector)
            Collector->CollectTotogol(column.Numbers);
        for (uint8_t b : column.Numbers)
            ++carried_[size_t(b - 1)];
    }
    // Called on testing threads, so it reads only Collector, which is set before the loop starts,
    // and leaves carried_ to the engine thread.
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override
    {
        return RunPartTotogol::Make<RunPartTotogol>(Collector);
    }
    void AddAnalysisPart(const TAcceptedColumnCollector& part) override
    {
        // The cast holds because the parts handed back here are those NewAnalysisPart made;
        // another collector type would be misread.
        const auto& p = static_cast<const RunPartTotogol&>(part);
        p.AddAnalysisTo(Collector);
        // If box 5 stands at 40 and the chunk's part holds 3 for it, index 4 becomes 43.
        for (size_t b = 0; b < 32; ++b)
            carried_[b] += p.Carried[b];
    }
    void AddColumnToView(const TotogolColumn& column) override
    {
        ExpansionHooks().AddColumnToView(TGame::Totogol, RepackTotogolColumn(column.Low, column.High));
    }
    void ShowViewPage(ExpansionRunState& state) override { ExpansionHooks().ShowViewPage(TGame::Totogol, state); }
    const std::array<uint32_t, 32>& Carried() const { return carried_; }

    TAcceptedColumnCollector* Collector = nullptr;

private:
    std::array<uint32_t, 32> carried_{};
};

class TotogolRunJob : public TExpansionJob {
public:
    // A negative price is raised to 0 before the cast, since -1 as uint16_t would become 65535
    // lire.
    TotogolRunJob(TGame game, uint16_t options)
        : job_(TotogolJobFromForecast(TotogolForecastTables(), WorkingSetupTotogol(game),
                                      uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)]))))
    {
        job_.Threads = ExpansionResults().Threads;
        job_.CondensationOn = (options & OptionCondense) != 0;
    }

    // A negative count gives 0; cast directly, -1 would read as 4294967295 columns.
    uint32_t FullColumnCount() const override { return uint32_t(std::max<int32_t>(0, job_.ForecastColumnCount)); }

    void Run(ExpansionRunState& state, const TExpansionOutputs& outputs) override
    {
        // Set before the loop, as the hooks read it while columns are tested. Without Feeds no
        // hooks are passed, so neither the analysis nor the box counts advance.
        hooks_.Collector = outputs.Collector;
        ExpandTotogol(job_, state, {outputs.File, outputs.Buffers, outputs.Feeds ? &hooks_ : nullptr});
    }

    void ReportLostSigns() override { ReportLostBoxesTotogol(hooks_.Carried()); }

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TExpansionOutputs& outputs) override
    {
        // Made at the first block and kept for the later ones, so the tables are built once per
        // job; it starts from job_ as it stands then.
        if (!filter_)
            filter_.emplace(job_);
        hooks_.Collector = outputs.Collector;
        return filter_->FilterRecords(records, count, state,
                                      {outputs.File, outputs.Buffers, outputs.Feeds ? &hooks_ : nullptr});
    }

    bool BankColumnWithin(std::span<const uint8_t, 32> column, int maxErrors) const override
    {
        return BankColumnWithinTotogol(job_.Conditions, column, maxErrors);
    }

private:
    TotogolExpansionJob job_;
    RunHooksTotogol hooks_;
    std::optional<ColumnFilterTotogol> filter_;
};

bool NoPreviousContest(TGame, uint16_t)
{
    return false;
}

std::unique_ptr<TExpansionJob> MakeTotogolJob(TGame game, uint16_t options)
{
    return std::make_unique<TotogolRunJob>(game, options);
}

// A condensation needs 9-box or 10-box columns to be chosen in the settings.
bool CondensationRefusedTotogol(TGame)
{
    // Either of the two lowest bits is enough: 0x0001 or 0x0002 passes, while 0x0004 alone is
    // refused with the message.
    if ((RunRecords().CondensationOptionsTotogol & 0x0003) != 0)
        return false;
    AppMessageBox(TotogolNoPlayTypeMessage, mfError | mfOKButton);
    return true;
}

}  // namespace

const TExpansionFamily& TotogolFamily()
{
    // Built once at the first call and kept for the whole program, so callers may hold on to the
    // reference.
    static const TExpansionFamily family = [] {
        TExpansionFamily f;
        f.Prepare = PrepareExpansionTotogol;
        f.PrepareConditions = PrepareAllConditionsTotogol;
        f.NeedsPreviousContest = NoPreviousContest;
        f.MakeJob = MakeTotogolJob;
        f.Reducible = true;
        f.ReductionMethods = ReductionMethodCoverage | ReductionMethodFirstFit;
        f.Condenses = true;
        f.CondensationRefused = CondensationRefusedTotogol;
        f.ViewAsPages = true;
        f.ShowsGuaranteedWins = true;
        f.FiltersColumnFiles = true;
        f.TestsBankColumns = true;
        return f;
    }();
    return family;
}

void ReportLostBoxesTotogol(const std::array<uint32_t, 32>& carried)
{
    const ForecastTablesTotogol& forecast = TotogolForecastTables();
    // The clamp keeps the index within 0..31 even if the stored count is negative or above 32.
    for (int i = 0; i < std::clamp(forecast.TotogolMatchCount, 0, 32); ++i) {
        const int box = forecast.TotogolMatches[size_t(i)];
        // The range test comes first because it protects the index: box 7 reads carried[6],
        // whereas 0 would wrap to a huge index. One message appears for each lost box.
        if (box >= 1 && box <= 32 && carried[size_t(box - 1)] == 0)
            AppMessageBox("Analisi:  Casella N. " + std::to_string(box) + " persa nello sviluppo !",
                          mfWarning | mfOKButton);
    }
}
