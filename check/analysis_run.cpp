// The collector of an analysed run: one feed for the game's family, and the parts counted on the
// loop's testing threads.
#include "check/analysis_run.h"

#include <type_traits>

#include "check/analysis_collectors.h"
#include "check/analysis_feed.h"
#include "check/analysis_records.h"
#include "core/run_records.h"

namespace {

// Counts the accepted columns of an expansion into the analysis record of the game's family.
// StartAnalysisRun makes a collector whose constructor clears the record, gathers the inputs and
// builds one feed on the record's counts. Columns then arrive in one of two ways: through the
// Collect methods, which hand them to the feed, or through parts from NewPart, which count
// privately and are merged by AddPart. Finish completes the feed and has to run before the record
// is read. The records are shared by the whole program, so two runs of one family must not
// overlap.
struct NumberColumn {
    NumberListBytes Numbers;
    int K;
};
struct TrisColumn {
    uint8_t First, Second, Third;
};

// The feeds take their counting routine as a template argument with the column as one value; this
// and the three functions below bring the family routines to that shape.
void Collect1X2(TAnalysis1X2Counts& c, const TAnalysisInputs1X2& in, const SignMasks& column)
{
    CollectAnalysis1X2(c, in, column);
}
void CollectTotogol(TAnalysisTotogolCounts& c, const TAnalysisInputsTotogol& in, const std::array<uint8_t, 8>& boxes)
{
    CollectAnalysisTotogol(c, in, boxes);
}
// The three horses travel through the feed as one value and are unpacked here.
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

// A part of the run's counting, made for one testing thread: counts of its own and a copy of the
// collector's inputs. A column of another family is not counted.
template <class Counts, class Inputs>
class TAnalysisPart : public TAcceptedColumnCollector {
public:
    // The inputs are copied, not referenced, so each part has its own while it counts on its
    // thread.
    explicit TAnalysisPart(const Inputs& inputs) : inputs_(inputs) {}

    void Collect1X2(const SignMasks& column) override
    {
        // The test is made at compile time: in a part of another family the call is dropped, which
        // it must be, since the counting routine is handed counts_ and inputs_ of its own family's
        // types.
        if constexpr (std::is_same_v<Counts, TAnalysis1X2Counts>)
            CollectAnalysis1X2(counts_, inputs_, column);
    }
    void CollectTotogol(const std::array<uint8_t, 8>& boxes) override
    {
        if constexpr (std::is_same_v<Counts, TAnalysisTotogolCounts>)
            CollectAnalysisTotogol(counts_, inputs_, boxes);
    }
    void CollectLottoEnalotto(const NumberListBytes& numbers, int k) override
    {
        if constexpr (std::is_same_v<Counts, TAnalysisLottoEnalottoCounts>)
            CollectAnalysisLottoEnalotto(counts_, inputs_, numbers, k);
    }
    // Only the counts go back to zero; the inputs stay, so a part that has been added can be
    // cleared and filled again. Without the clearing its columns would be added twice.
    void ClearPart() override { counts_ = {}; }

    const Counts& Part() const { return counts_; }

private:
    Counts counts_{};
    const Inputs inputs_;
};

using Part1X2 = TAnalysisPart<TAnalysis1X2Counts, TAnalysisInputs1X2>;
using PartTotogol = TAnalysisPart<TAnalysisTotogolCounts, TAnalysisInputsTotogol>;
using PartNumbers = TAnalysisPart<TAnalysisLottoEnalottoCounts, TAnalysisInputsLottoEnalotto>;

// Adds a part of the feed's family into the record's counts (a part of another is not counted).
template <class Part, class Counts>
void AddPartTo(Counts& counts, const TAcceptedColumnCollector& part)
{
    // The cast gives null for a part of another type, which is then passed over without an error.
    if (const auto* p = dynamic_cast<const Part*>(&part))
        AddCounts(counts, p->Part());
}

// Only the feed of the game's family is made; a column of another family is not counted. The
// families whose loops test on several threads may also count in parts there (Tris never does).
class TAnalysisCollector : public TAcceptedColumnCollector {
public:
    TAnalysisCollector(TGame game, int threads)
    {
        // The reset comes before the feeds are made: it puts the weekly result and the formula
        // table into the record, and the record is what the inputs below are gathered from.
        ResetAnalysisCounters(game);
        // Entry 0 of the selection words takes a copy of this game's word, before the inputs are
        // gathered.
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

    // A new part starts with zero counts and the same inputs as the feed, so its columns are
    // measured as the feed would measure them.
    std::unique_ptr<TAcceptedColumnCollector> NewPart() const override
    {
        if (signs_)
            return std::make_unique<Part1X2>(signs_->CollectorInputs());
        if (totogol_)
            return std::make_unique<PartTotogol>(totogol_->CollectorInputs());
        if (numbers_)
            return std::make_unique<PartNumbers>(numbers_->CollectorInputs());
        // Reached for Tris and for a game without a feed: the caller gets no part and has to hand
        // its columns to the collector itself.
        return nullptr;
    }
    // On the accepting thread, where the feed adds into the record too.
    void AddPart(const TAcceptedColumnCollector& part) override
    {
        // The counts are added to what the feed has already put there, so one run may use both
        // ways, provided each column goes through only one of them.
        TAnalysisRecords& r = AnalysisRecords();
        if (signs_)
            AddPartTo<Part1X2>(r.Analysis1X2.Counts, part);
        else if (totogol_)
            AddPartTo<PartTotogol>(r.AnalysisTotogol.Counts, part);
        else if (numbers_)
            AddPartTo<PartNumbers>(r.AnalysisLottoEnalotto.Counts, part);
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
        // The horses are narrowed to bytes, which numbers up to 30 fit.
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
        // The four pointers are brought to their common base so that one loop serves them; a feed
        // that was not made stays null through the cast and is skipped.
        for (TAnalysisFeedBase* f : {static_cast<TAnalysisFeedBase*>(signs_.get()), static_cast<TAnalysisFeedBase*>(totogol_.get()),
                                     static_cast<TAnalysisFeedBase*>(tris_.get()), static_cast<TAnalysisFeedBase*>(numbers_.get())})
            if (f)
                f->Finish();
    }
    // A collector dropped without Finish still completes its feed here, before the members are
    // destroyed. After an explicit Finish this is a second call, which the feed has to bear.
    ~TAnalysisCollector() override { Finish(); }

private:
    // At most one of the four is set, by the constructor, and it stays set until the end; the
    // methods above tell the family by which one it is.
    std::unique_ptr<Feed1X2> signs_;
    std::unique_ptr<FeedTotogol> totogol_;
    std::unique_ptr<FeedTris> tris_;
    std::unique_ptr<FeedNumbers> numbers_;
};

}  // namespace

// For a value that is no game nothing is cleared and null is returned. Otherwise the previous
// counts of the family are gone as soon as this returns, before the first column arrives.
std::unique_ptr<TAcceptedColumnCollector> StartAnalysisRun(TGame game, int threads)
{
    if (!IsGame(game))
        return nullptr;
    return std::make_unique<TAnalysisCollector>(game, threads);
}
