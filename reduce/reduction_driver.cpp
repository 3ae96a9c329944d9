// The reduction's driver: the tries of method 1 with their reordering, the pass of method 2, the
// intermediate passes and the keeping of the best try.
#include "reduce/reduction_driver.h"

#include <algorithm>
#include <cmath>

#include "reduce/batch_annealing.h"
#include "reduce/buffered_sign_records.h"

// Reduces the loaded columns to a smaller set, by repeated coverage passes in method 1 or a single
// first-fit pass in method 2. A coverage pass reports each column it takes to Keep, which counts
// it and, depending on keepMode_, either records its code (0) or stores it in the work area (1 and
// 2). With several tries only one that beats the best is stored, by replaying its recorded codes.
// Between tries the order of the index is varied, and it is put back at the end. An intermediate
// pass may come first, and its counts then carry into the final reduction.
std::string InvalidBufferedColumnMessage()
{
    return "Riduzione impossibile: colonna non valida nei buffers !";
}

TReductionDriver::TReductionDriver(const TReductionParameters& parameters, uint16_t costPerColumn,
                                   bool progressDisplayOn)
    : parameters_(parameters), progressDisplayOn_(progressDisplayOn), costPerColumn_(costPerColumn),
      annealing_(parameters.Tries)
{
}

// The exchange succeeds only when the request is to end a try, so a full stop arriving at the same
// moment is not wiped out.
void TReductionDriver::DropTryEnd(ExpansionRunState& state)
{
    uint16_t expected = StopReductionTry;
    state.StopRequest.compare_exchange_strong(expected, StopNone);
}

bool TReductionDriver::Load(const ColumnBuffers& buffers, ExpansionRunState& state)
{
    // Both values are kept for EndOfBatch, which needs the layout of the blocks to choose its
    // swaps.
    blockCount_ = buffers.ColumnBlockCount;
    lastBlockRecords_ = RecordsInBlock(buffers, blockCount_);
    return LoadColumns(buffers, state);
}

// Counts and prices the column before storing it, so one that finds no room is still in the
// totals. A false return tells the caller that storing failed.
bool TReductionDriver::Keep(uint32_t code, ColumnBuffers& buffers, ExpansionRunState& state)
{
    ExpansionCounters& c = state.Counters;
    ++c.ReducedColumnCount;
    c.ReducedColumnsCost = AddCost(c.ReducedColumnsCost, costPerColumn_);
    if (keepMode_ == 0) {
        tryCandidates_.push_back(code);
        return true;
    }
    return StoreKept(code, buffers);
}

CoveragePassResult TReductionDriver::CoveragePass(ColumnBuffers& buffers, ExpansionRunState& state, bool tryMayEnd)
{
    // Keys stop the pass only while it counts or stores always, and only with the progress display.
    const bool keysStop = progressDisplayOn_ && keepMode_ != 1;
    PassKeyScope keys(state, keysStop ? KeysStopButEndTry : KeysToWindow);
    DropTryEnd(state);
    CoveragePassOptions options;
    options.StartNeed = parameters_.StartNeed;
    options.CoverageLimit = CoverageLimit(parameters_.CoveragePercent, buffers.StoredColumnCount);
    // The two low bits of cycle_ give four ways of breaking ties and walking matches. Cycle 5
    // takes the last of a tie but walks from the first; cycle 6 does the reverse.
    options.TieTakesLast = (cycle_ & 1) != 0;
    options.MatchesFromLast = (cycle_ & 2) != 0;
    tryCandidates_.clear();
    const CoveragePassResult result = Index().RunPass(
        options, [&](uint32_t code) { return Keep(code, buffers, state); },
        [&]() -> uint16_t {
            const uint16_t stop = state.StopRequest.load(std::memory_order_relaxed);
            if (stop == StopReductionTry) {
                // The request is used up here whether or not it is honoured, so one made while the
                // try may not end does not linger and cut short a later one.
                DropTryEnd(state);
                return tryMayEnd ? StopReductionTry : StopNone;
            }
            return stop;
        });
    DropTryEnd(state);
    return result;
}

void TReductionDriver::SetBest(ExpansionRunState& state)
{
    bestCount_ = state.Counters.ReducedColumnCount;
    state.Counters.BestReducedCount = state.Counters.ReducedColumnCount;
    state.Counters.BestReducedCost = state.Counters.ReducedColumnsCost;
}

bool TReductionDriver::StoreRecorded(ColumnBuffers& buffers, ExpansionRunState& state)
{
    // The try runs again in store mode on the same order and keeps the same columns: they are stored
    // as it recorded them, and a work area that cannot grow stops it at the same column.
    buffers.FreeReductionWorkBlocks();
    if (!buffers.StartReductionWorkArea())
        return false;
    ExpansionCounters& c = state.Counters;
    c.ReducedColumnCount = 0;
    c.ReducedColumnsCost = 0;
    // Moved out first, because the list belongs to the recording mode and the replay must walk a
    // copy that nothing else changes.
    const std::vector<uint32_t> recorded = std::move(tryCandidates_);
    tryCandidates_.clear();
    for (uint32_t code : recorded)
        if (!Keep(code, buffers, state))
            return false;
    return true;
}

void TReductionDriver::EndOfBatch()
{
    annealing_.EndOfBatch(blockCount_, lastBlockRecords_, [this](size_t a, size_t b) { Index().SwapPositions(a, b); });
}

void TReductionDriver::PutOrderBack(ColumnBuffers& buffers)
{
    // The sizes differ when the index does not hold all the records, and then the order is left
    // alone.
    if (parameters_.Method == 1 && Index().Size() == ExpandedRecordCount(buffers))
        PutIndexOrderBack(buffers);
}

void TReductionDriver::Reduce(ColumnBuffers& buffers, ExpansionRunState& state)
{
    ExpansionCounters& c = state.Counters;
    DropTryEnd(state);
    state.Publish();
    annealing_.Restart();
    bestCount_ = NoBest;
    // After an intermediate pass the kept columns carry over, so there is a single try rather than
    // several to compare.
    const uint32_t tries = intermediatePassDone_ ? 1 : parameters_.Tries;
    // With nothing to compare, columns go straight to the work area (2); otherwise a try only
    // records its codes (0).
    keepMode_ = tries == 1 || parameters_.Method == 2 ? 2 : 0;
    // Method 2 after an intermediate pass goes on with the work area it already has.
    if (parameters_.Method == 1 || !intermediatePassDone_) {
        if (!buffers.StartReductionWorkArea())
            return;
    }
    if (!Load(buffers, state))
        return;

    if (parameters_.Method == 2) {
        if (!intermediatePassDone_) {
            c.ReducedColumnCount = 0;
            c.ReducedColumnsCost = 0;
        }
        const bool done = FirstFitPass(buffers, state);
        if (done) {
            if (BetterResult)
                BetterResult(state);
            SetBest(state);
        }
        keepMode_ = 0;
        state.Publish();
        return;
    }

    // The count of tries done is not zeroed here, so what it holds on entry is taken off the tries
    // left.
    while (!state.StopRequested() && c.ReductionTriesDone < tries) {
        // Cycles 4 to 7 repeat the four variants on the reversed order: it is turned before the
        // pass of cycle 4 and back after that of cycle 7.
        if (cycle_ == 4)
            Index().ReverseOrder();
        if (!intermediatePassDone_) {
            c.ReducedColumnCount = 0;
            c.ReducedColumnsCost = 0;
        }
        // The first try always runs whole, so that there is a best one to keep.
        const CoveragePassResult pass = CoveragePass(buffers, state, keepMode_ == 0 && bestCount_ != NoBest);
        if (state.StopRequested())
            break;
        // A try ended on request covers less than it should and is never taken as the best.
        const bool whole = pass.End == PassEnd::Complete;
        // Strictly fewer columns are needed, so on a tie the earlier try stays the best.
        if (whole && c.ReducedColumnCount < bestCount_) {
            // Called before SetBest, while the counters still show the previous best beside the
            // new count.
            if (BetterResult)
                BetterResult(state);
            SetBest(state);
            if (keepMode_ == 0) {
                // The pass only recorded its codes, so the work area still holds the previous best
                // until StoreRecorded replaces it.
                keepMode_ = 1;
                if (!StoreRecorded(buffers, state))
                    break;
            }
        }
        keepMode_ = 0;
        if (whole)
            annealing_.TryCounted(c.ReducedColumnCount);
        ++c.ReductionTriesDone;
        state.Publish();
        // The batch ends before the turn back below, so its swaps act on the order the last pass
        // used.
        if (c.ReductionTriesDone % 8 == 0)
            EndOfBatch();
        if (cycle_ == 7)
            Index().ReverseOrder();
        cycle_ = uint16_t((cycle_ + 1) & 7);
    }
    PutOrderBack(buffers);
    state.Publish();
}

// Runs one pass that stores directly, and returns true only when it finished. Later passes then
// leave the counts running instead of starting from zero.
bool TReductionDriver::IntermediatePass(ColumnBuffers& buffers, ExpansionRunState& state)
{
    ExpansionCounters& c = state.Counters;
    DropTryEnd(state);
    state.Publish();
    keepMode_ = 2;
    c.ReductionTriesDone = 0;
    if (parameters_.Method == 1 || !intermediatePassDone_) {
        if (!buffers.StartReductionWorkArea())
            return false;
    }
    // Set before loading, so a failed load also leaves the driver in its state after an
    // intermediate pass.
    intermediatePassDone_ = true;
    if (!Load(buffers, state))
        return false;
    bool done = false;
    if (parameters_.Method == 2) {
        done = FirstFitPass(buffers, state);
    } else {
        // With false a request to end the try is ignored; only a full stop makes the pass count as
        // not done.
        CoveragePass(buffers, state, false);
        done = !state.StopRequested();
    }
    if (done) {
        SetBest(state);
        PutOrderBack(buffers);
    }
    keepMode_ = 0;
    state.Publish();
    return done;
}
