// The collector of an analysed run: one feed for the game's family.
#include "check/analysis_run.h"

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

// Only the feed of the game's family is made; a column of another family is not counted.
class TAnalysisCollector : public TAcceptedColumnCollector {
public:
    TAnalysisCollector(TGame game, int threads)
    {
        ResetAnalysisCounters(game);
        if (RunRecordsBuilt())
            RunRecords().AnalysisSelection[0] = RunRecords().AnalysisSelection[size_t(game)];
        TAnalysisRecords& r = AnalysisRecords();
        switch (GameFacts(game).Family) {
        case TGameFamily::SignGames:
            signs_ = std::make_unique<Feed1X2>(r.Analysis1X2.Counts, CurrentAnalysisInputs1X2(game, r.Analysis1X2), threads);
            break;
        case TGameFamily::Totogol:
            totogol_ = std::make_unique<FeedTotogol>(r.AnalysisTotogol.Counts,
                                                     CurrentAnalysisInputsTotogol(r.AnalysisTotogol), threads);
            break;
        case TGameFamily::Tris:
            // At most 24,360 tris: counted where they are accepted.
            tris_ = std::make_unique<FeedTris>(r.AnalysisTris.Counts, CurrentAnalysisInputsTris(r.AnalysisTris), 1);
            break;
        case TGameFamily::NumberGames:
            numbers_ = std::make_unique<FeedNumbers>(r.AnalysisLottoEnalotto.Counts,
                                                     CurrentAnalysisInputsLottoEnalotto(game, r.AnalysisLottoEnalotto),
                                                     threads);
            break;
        default:
            break;
        }
    }

    void Collect1X2(const SignMasks& column) override
    {
        if (signs_)
            signs_->Add(column);
    }
    void CollectTotogol(const std::array<uint8_t, 8>& boxes) override
    {
        if (totogol_)
            totogol_->Add(boxes);
    }
    void CollectTris(int first, int second, int third) override
    {
        if (tris_)
            tris_->Add({uint8_t(first), uint8_t(second), uint8_t(third)});
    }
    void CollectLottoEnalotto(const NumberListBytes& numbers, int k) override
    {
        if (numbers_)
            numbers_->Add({numbers, k});
    }
    void Finish() override
    {
        for (TAnalysisFeedBase* f : {static_cast<TAnalysisFeedBase*>(signs_.get()), static_cast<TAnalysisFeedBase*>(totogol_.get()),
                                     static_cast<TAnalysisFeedBase*>(tris_.get()), static_cast<TAnalysisFeedBase*>(numbers_.get())})
            if (f)
                f->Finish();
    }
    ~TAnalysisCollector() override { Finish(); }

private:
    std::unique_ptr<Feed1X2> signs_;
    std::unique_ptr<FeedTotogol> totogol_;
    std::unique_ptr<FeedTris> tris_;
    std::unique_ptr<FeedNumbers> numbers_;
};

}  // namespace

std::unique_ptr<TAcceptedColumnCollector> StartAnalysisRun(TGame game, int threads)
{
    if (!IsGame(game))
        return nullptr;
    return std::make_unique<TAnalysisCollector>(game, threads);
}
