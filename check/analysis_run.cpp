// The analysis of the running expansion: one feed for the game's family, from the start of the run
// to the first reader after it.
#include "check/analysis_run.h"

#include <memory>

#include "check/analysis_collectors.h"
#include "check/analysis_feed.h"
#include "check/analysis_records.h"
#include "core/run_records.h"

namespace {

struct NumberColumn {
    NumberListBytes Numbers;
    int K;
};
struct TrisColumn {
    uint8_t First, Second, Third;
};

void Collect1X2(TAnalysis1X2Counts& c, const TAnalysisInputs1X2& in, const SignMasks& column)
{
    CollectAnalysis1X2(c, in, column);
}
void CollectTotogol(TAnalysisTotogolCounts& c, const TAnalysisInputsTotogol& in, const std::array<uint8_t, 8>& boxes)
{
    CollectAnalysisTotogol(c, in, boxes);
}
void CollectTris(TAnalysisTrisCounts& c, const TAnalysisInputsTris& in, const TrisColumn& t)
{
    CollectAnalysisTris(c, in, t.First, t.Second, t.Third);
}
void CollectNumbers(TAnalysisLottoEnalottoCounts& c, const TAnalysisInputsLottoEnalotto& in, const NumberColumn& n)
{
    CollectAnalysisLottoEnalotto(c, in, n.Numbers, n.K);
}

using Feed1X2 = TAnalysisFeed<TAnalysis1X2Counts, TAnalysisInputs1X2, SignMasks, Collect1X2, true>;
using FeedTotogol = TAnalysisFeed<TAnalysisTotogolCounts, TAnalysisInputsTotogol, std::array<uint8_t, 8>, CollectTotogol, true>;
using FeedTris = TAnalysisFeed<TAnalysisTrisCounts, TAnalysisInputsTris, TrisColumn, CollectTris, false>;
using FeedNumbers = TAnalysisFeed<TAnalysisLottoEnalottoCounts, TAnalysisInputsLottoEnalotto, NumberColumn, CollectNumbers, true>;

// The feed of the run; only the game's family's is set.
struct PendingRun {
    std::unique_ptr<Feed1X2> Signs;
    std::unique_ptr<FeedTotogol> Totogol;
    std::unique_ptr<FeedTris> Tris;
    std::unique_ptr<FeedNumbers> Numbers;
};

PendingRun& Pending()
{
    static PendingRun pending;
    return pending;
}

}  // namespace

void StartAnalysisRun(TGame game, int threads)
{
    FinishAnalysisRun();
    if (!IsGame(game))
        return;
    ResetAnalysisCounters(game);
    if (RunRecordsBuilt())
        RunRecords().AnalysisSelection[0] = RunRecords().AnalysisSelection[size_t(game)];
    TAnalysisRecords& records = AnalysisRecords();
    PendingRun& p = Pending();
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames:
        p.Signs = std::make_unique<Feed1X2>(records.Analysis1X2.Counts,
                                            CurrentAnalysisInputs1X2(game, records.Analysis1X2), threads);
        break;
    case TGameFamily::Totogol:
        p.Totogol = std::make_unique<FeedTotogol>(records.AnalysisTotogol.Counts,
                                                  CurrentAnalysisInputsTotogol(records.AnalysisTotogol), threads);
        break;
    case TGameFamily::Tris:
        p.Tris = std::make_unique<FeedTris>(records.AnalysisTris.Counts, CurrentAnalysisInputsTris(records.AnalysisTris), 1);
        break;
    case TGameFamily::NumberGames:
        p.Numbers = std::make_unique<FeedNumbers>(
            records.AnalysisLottoEnalotto.Counts,
            CurrentAnalysisInputsLottoEnalotto(game, records.AnalysisLottoEnalotto), threads);
        break;
    default:
        break;
    }
}

void FeedAnalysis1X2(const SignMasks& column)
{
    if (Feed1X2* f = Pending().Signs.get())
        f->Add(column);
}

void FeedAnalysisTotogol(const std::array<uint8_t, 8>& boxes)
{
    if (FeedTotogol* f = Pending().Totogol.get())
        f->Add(boxes);
}

void FeedAnalysisTris(int first, int second, int third)
{
    if (FeedTris* f = Pending().Tris.get())
        f->Add({uint8_t(first), uint8_t(second), uint8_t(third)});
}

void FeedAnalysisLottoEnalotto(const NumberListBytes& numbers, int k)
{
    if (FeedNumbers* f = Pending().Numbers.get())
        f->Add({numbers, k});
}

void FinishAnalysisRun()
{
    PendingRun& p = Pending();
    p.Signs.reset();
    p.Totogol.reset();
    p.Tris.reset();
    p.Numbers.reset();
}
