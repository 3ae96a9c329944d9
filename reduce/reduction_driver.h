// The reduction with a guarantee over the column buffers, whatever the game's columns: method 1
// repeats a coverage pass over the buffered columns, reordering them between tries by a cycle of
// switches, reversals and random swaps that an annealing rule keeps or undoes, and keeps the smallest
// result; method 2 is one first-fit pass. A game gives the index of its buffered columns that runs
// the coverage pass, the first-fit pass, and how a kept column is stored. The state of one run lives
// here from the settings' check to the end of the run; the counters and the stop request are the
// run's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expand/column_buffers.h"
#include "expand/expansion_state.h"
#include "reduce/batch_annealing.h"
#include "reduce/reduction_parameters.h"
#include "tv/random.h"

struct CoveragePassOptions {
    uint8_t StartNeed = 1;
    uint32_t CoverageLimit = 0;
    // The switches of the try: on equal counts the last neighbour wins; the neighbours are taken from
    // the last position of the column down to the first.
    bool TieTakesLast = false;
    bool MatchesFromLast = false;
};

enum class PassEnd { Complete, Stopped, TryEnded };

struct CoveragePassResult {
    PassEnd End = PassEnd::Complete;
    uint32_t Candidates = 0;
};

// Keep a candidate (its column's code): false when it could not be kept, which stops the run.
using KeepCandidate = std::function<bool(uint32_t code)>;
// Asked after every candidate: the stop the run asks for now (0, 1 stop, 3 end this try).
using PollStop = std::function<uint16_t()>;

// The buffered columns of a game in their stored order with the remaining need of each, and the
// coverage pass over them.
class TCoverageIndex {
public:
    virtual ~TCoverageIndex() = default;
    virtual size_t Size() const = 0;
    virtual void SwapPositions(size_t a, size_t b) = 0;
    virtual void ReverseOrder() = 0;
    // One method-1 pass: every need set to the starting need, then sweeps over the records in stored
    // order; a record in need gives the candidate, which covers the records within the errors and
    // lowers the need of those one difference further. Ends at the coverage limit, or on a stop.
    virtual CoveragePassResult RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                                       const PollStop& poll) = 0;
};

// The message of a buffered record that is no single column of the game (the loops never store one).
std::string InvalidBufferedColumnMessage();

class TReductionDriver {
public:
    // No best try yet (larger than any count, so that any try is better).
    static constexpr uint32_t NoBest = UINT32_MAX;
    static constexpr uint32_t Seed = TBatchAnnealing::Seed;

    TReductionDriver(const TReductionParameters& parameters, uint16_t costPerColumn, bool progressDisplayOn);
    virtual ~TReductionDriver() = default;

    const TReductionParameters& Parameters() const { return parameters_; }
    bool IntermediatePassDone() const { return intermediatePassDone_; }
    const TRandom& Random() const { return annealing_.Random(); }
    double Temperature() const { return annealing_.Temperature(); }

    // The signal of a better try (the tones of the sound option), on the engine thread.
    std::function<void(ExpansionRunState&)> BetterResult;

    // The driver after the expansion loop: the tries of method 1 or the pass of method 2 over the
    // buffered columns, the kept columns of the best try in the work area. Afterwards, unless the
    // run was stopped, BestReducedCount and BestReducedCost of the counters hold the best try.
    void Reduce(ColumnBuffers& buffers, ExpansionRunState& state);
    // One pass of the method, storing as it goes, over the buffers the loop has filled; true when it
    // ran to its end (the counters then add its columns to those of the passes before).
    bool IntermediatePass(ColumnBuffers& buffers, ExpansionRunState& state);

protected:
    // The game's part: its index, loaded from the buffered columns for method 1 and the columns
    // kept for the first-fit pass of method 2 (said and stopped when a record is no column of the
    // game), the first-fit pass over them, a kept column stored in the work area (false when the
    // work area could not take it), and the buffered records put back in the index's order with the
    // need each has left.
    virtual TCoverageIndex& Index() = 0;
    virtual bool LoadColumns(const ColumnBuffers& buffers, ExpansionRunState& state) = 0;
    virtual bool FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state) = 0;
    virtual bool StoreKept(uint32_t code, ColumnBuffers& buffers) = 0;
    virtual void PutIndexOrderBack(ColumnBuffers& buffers) = 0;

    // Counts a kept column and stores it as the keep mode says.
    bool Keep(uint32_t code, ColumnBuffers& buffers, ExpansionRunState& state);
    // Takes back a request to end the current try: it ends nothing outside a try that may end.
    static void DropTryEnd(ExpansionRunState& state);

    TReductionParameters parameters_;
    bool progressDisplayOn_;

private:
    bool Load(const ColumnBuffers& buffers, ExpansionRunState& state);
    CoveragePassResult CoveragePass(ColumnBuffers& buffers, ExpansionRunState& state, bool tryMayEnd);
    bool StoreRecorded(ColumnBuffers& buffers, ExpansionRunState& state);
    void EndOfBatch();
    void PutOrderBack(ColumnBuffers& buffers);
    void SetBest(ExpansionRunState& state);

    uint16_t costPerColumn_;
    TBatchAnnealing annealing_;
    uint32_t bestCount_ = NoBest;
    uint16_t cycle_ = 0;
    int keepMode_ = 0;  // 0 count only, 1 store (the try run again), 2 store always
    bool intermediatePassDone_ = false;

    uint16_t blockCount_ = 0;
    uint32_t lastBlockRecords_ = 0;
    std::vector<uint32_t> tryCandidates_;  // a counting try's kept columns, stored if it is the best
};
