// The sign games' reduction driver, its passes and its reordering of the buffered columns.
#include "reduce/sign_games_reduction.h"

#include <algorithm>
#include <cmath>

#include "reduce/buffered_sign_records.h"
#include "reduce/sign_column_codes.h"

namespace {

// Takes back a request to end the current try: it ends nothing outside a try that may end.
void DropTryEnd(ExpansionRunState& state)
{
    uint16_t expected = StopReductionTry;
    state.StopRequest.compare_exchange_strong(expected, StopNone);
}

}  // namespace

std::string InvalidBufferedColumnMessage()
{
    return "Riduzione impossibile: colonna non valida nei buffers !";
}

SignGamesReduction::SignGamesReduction(const TReductionParameters& parameters, uint16_t costPerColumn,
                                       bool progressDisplayOn)
    : parameters_(parameters), costPerColumn_(costPerColumn), progressDisplayOn_(progressDisplayOn),
      random_(parameters.Tries > 1 ? Seed : 0)
{
    if (parameters_.Method == 2)
        keptNear_.Clear(parameters_.Matches);
}

bool SignGamesReduction::LoadIndex(const ColumnBuffers& buffers, ExpansionRunState& state)
{
    blockCount_ = buffers.ColumnBlockCount;
    lastBlockRecords_ = RecordsInBlock(buffers, blockCount_);
    // The loops buffer single columns only; anything else is no column of this game.
    std::vector<uint32_t> codes;
    if (!ExpandedColumnCodes(buffers, parameters_.Matches, codes)) {
        codes_.clear();
        state.Report(MessageErrorOk, InvalidBufferedColumnMessage());
        state.RequestStop(StopRun);
        return false;
    }
    if (parameters_.Method == 1)
        index_.Load(std::move(codes), parameters_.Matches, parameters_.AllowedErrors, parameters_.RefineNeighbours);
    else
        codes_ = std::move(codes);
    return true;
}

bool SignGamesReduction::Keep(uint32_t code, ColumnBuffers& buffers, ExpansionRunState& state)
{
    ExpansionCounters& c = state.Counters;
    ++c.ReducedColumnCount;
    c.ReducedColumnsCost = AddCost(c.ReducedColumnsCost, costPerColumn_);
    if (keepMode_ == 0) {
        tryCandidates_.push_back(code);
        return true;
    }
    return buffers.StoreReducedColumn1X2(SignColumnMasks(code, parameters_.Matches)) == 0;
}

CoveragePassResult SignGamesReduction::CoveragePass(ColumnBuffers& buffers, ExpansionRunState& state, bool tryMayEnd)
{
    // Keys stop the pass only while it counts or stores always, and only with the progress display.
    const bool keysStop = progressDisplayOn_ && keepMode_ != 1;
    PassKeyScope keys(state, keysStop ? KeysStopButEndTry : KeysToWindow);
    DropTryEnd(state);
    CoveragePassOptions options;
    options.StartNeed = parameters_.StartNeed;
    options.CoverageLimit = CoverageLimit(parameters_.CoveragePercent, buffers.StoredColumnCount);
    options.TieTakesLast = (cycle_ & 1) != 0;
    options.MatchesFromLast = (cycle_ & 2) != 0;
    tryCandidates_.clear();
    const CoveragePassResult result = index_.RunPass(
        options, [&](uint32_t code) { return Keep(code, buffers, state); },
        [&]() -> uint16_t {
            const uint16_t stop = state.StopRequest.load(std::memory_order_relaxed);
            if (stop == StopReductionTry) {
                DropTryEnd(state);
                return tryMayEnd ? StopReductionTry : StopNone;
            }
            return stop;
        });
    DropTryEnd(state);
    return result;
}

bool SignGamesReduction::FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state)
{
    PassKeyScope keys(state, progressDisplayOn_ ? KeysStopButEndTry : KeysToWindow);
    DropTryEnd(state);
    const int matches = parameters_.Matches;
    // A kept column covers the records scoring above the tolerance: those within radius differences.
    const int radius = matches - parameters_.Tolerance - 1;
    // The work area is kept from an earlier intermediate pass, and with it what its columns cover.
    const auto keep = [&](uint32_t code) {
        keptNear_.AddWithin(code, radius);
        return Keep(code, buffers, state);
    };
    for (size_t i = 0; i < codes_.size(); ++i) {
        const uint32_t code = codes_[i];
        // The first record is kept whatever the columns kept before it.
        if (i == 0 || !keptNear_.Contains(code)) {
            if (!keep(code))
                return false;
            DropTryEnd(state);
            if (state.StopRequested())
                return false;
        } else if ((i & 0xFFF) == 0 && state.StopRequested()) {
            return false;
        }
    }
    return !state.StopRequested();
}

void SignGamesReduction::SetBest(ExpansionRunState& state)
{
    bestCount_ = state.Counters.ReducedColumnCount;
    state.Counters.BestReducedCount = state.Counters.ReducedColumnCount;
    state.Counters.BestReducedCost = state.Counters.ReducedColumnsCost;
}

bool SignGamesReduction::StoreRecorded(ColumnBuffers& buffers, ExpansionRunState& state)
{
    // The try runs again in store mode on the same order and keeps the same columns: they are stored
    // as it recorded them, and a work area that cannot grow stops it at the same column.
    buffers.FreeReductionWorkBlocks();
    if (!buffers.StartReductionWorkArea())
        return false;
    ExpansionCounters& c = state.Counters;
    c.ReducedColumnCount = 0;
    c.ReducedColumnsCost = 0;
    const std::vector<uint32_t> recorded = std::move(tryCandidates_);
    tryCandidates_.clear();
    for (uint32_t code : recorded)
        if (!Keep(code, buffers, state))
            return false;
    return true;
}

void SignGamesReduction::SwapRandomColumns(int count)
{
    if (blockCount_ == 0)
        return;
    const auto draw = [&] {
        const uint32_t block = 1 + random_.Below(blockCount_);
        const uint32_t records = block == blockCount_ ? lastBlockRecords_ : uint32_t(ColumnBuffers::RecordsPerBlock);
        const uint32_t record = random_.Below(records);
        return size_t(block - 1) * ColumnBuffers::RecordsPerBlock + record;
    };
    if (count == 10)
        rememberedSwaps_.clear();
    for (int k = 0; k < count; ++k) {
        const size_t a = draw();
        const size_t b = draw();
        index_.SwapPositions(a, b);
        if (count == 10)
            rememberedSwaps_.emplace_back(a, b);
    }
}

void SignGamesReduction::UndoColumnSwaps()
{
    for (auto it = rememberedSwaps_.rbegin(); it != rememberedSwaps_.rend(); ++it)
        index_.SwapPositions(it->first, it->second);
}

void SignGamesReduction::EndOfBatch()
{
    if (batchBest_ < previousBatchBest_) {
        previousBatchBest_ = batchBest_;
    } else if (parameters_.Tries > 1) {
        const int64_t d = int64_t(previousBatchBest_) - int64_t(batchBest_);
        const double t = d > -100 ? std::exp(double(d)) * temperature_ / 2 : 100.0;
        if (random_.Real() > t)
            UndoColumnSwaps();
    }
    if (parameters_.Tries > 1)
        SwapRandomColumns(10);
    // The temperature is not bounded below.
    temperature_ -= 0.01;
    batchBest_ = NoBest;
}

void SignGamesReduction::PutOrderBack(ColumnBuffers& buffers) const
{
    if (parameters_.Method != 1 || index_.Size() != ExpandedRecordCount(buffers))
        return;
    PutExpandedColumnCodes(
        buffers, index_.Order(), parameters_.Matches, [this](uint32_t code) { return index_.NeedOf(code); },
        !index_.Reordered());
}

void SignGamesReduction::Reduce(ColumnBuffers& buffers, ExpansionRunState& state)
{
    ExpansionCounters& c = state.Counters;
    DropTryEnd(state);
    state.Publish();
    batchBest_ = previousBatchBest_ = bestCount_ = NoBest;
    const uint32_t tries = intermediatePassDone_ ? 1 : parameters_.Tries;
    keepMode_ = tries == 1 || parameters_.Method == 2 ? 2 : 0;
    if (parameters_.Method == 1 || !intermediatePassDone_) {
        if (!buffers.StartReductionWorkArea())
            return;
    }
    if (!LoadIndex(buffers, state))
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

    while (!state.StopRequested() && c.ReductionTriesDone < tries) {
        if (cycle_ == 4)
            index_.ReverseOrder();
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
        if (whole && c.ReducedColumnCount < bestCount_) {
            if (BetterResult)
                BetterResult(state);
            SetBest(state);
            if (keepMode_ == 0) {
                keepMode_ = 1;
                if (!StoreRecorded(buffers, state))
                    break;
            }
        }
        keepMode_ = 0;
        if (whole)
            batchBest_ = std::min(batchBest_, c.ReducedColumnCount);
        ++c.ReductionTriesDone;
        state.Publish();
        if (c.ReductionTriesDone % 8 == 0)
            EndOfBatch();
        if (cycle_ == 7)
            index_.ReverseOrder();
        cycle_ = uint16_t((cycle_ + 1) & 7);
    }
    PutOrderBack(buffers);
    state.Publish();
}

bool SignGamesReduction::IntermediatePass(ColumnBuffers& buffers, ExpansionRunState& state)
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
    intermediatePassDone_ = true;
    if (!LoadIndex(buffers, state))
        return false;
    bool done = false;
    if (parameters_.Method == 2) {
        done = FirstFitPass(buffers, state);
    } else {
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
