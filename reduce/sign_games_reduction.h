// The reduction with a guarantee of Totocalcio and Totip over the column buffers: method 1 repeats a
// coverage pass over the buffered columns, reordering them between tries by a cycle of switches,
// reversals and random swaps that an annealing rule keeps or undoes, and keeps the smallest result;
// method 2 is one first-fit pass. The state of one run lives here from the settings' check to the
// end of the run; the counters and the stop request are the run's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expand/column_buffers.h"
#include "expand/expansion_state.h"
#include "reduce/reduction_parameters.h"
#include "reduce/sign_column_set.h"
#include "reduce/sign_coverage_index.h"
#include "tv/random.h"

// The message of a buffered record that is no single column of the game (the loops never store one).
std::string InvalidBufferedColumnMessage();

class SignGamesReduction {
public:
    // No best try yet (larger than any count, so that any try is better).
    static constexpr uint32_t NoBest = UINT32_MAX;
    static constexpr uint32_t Seed = 1717;

    SignGamesReduction(const TReductionParameters& parameters, uint16_t costPerColumn, bool progressDisplayOn);

    const TReductionParameters& Parameters() const { return parameters_; }
    bool IntermediatePassDone() const { return intermediatePassDone_; }
    const TRandom& Random() const { return random_; }
    double Temperature() const { return temperature_; }

    // The signal of a better try (the tones of the sound option), on the engine thread.
    std::function<void(ExpansionRunState&)> BetterResult;

    // The driver after the expansion loop: the tries of method 1 or the pass of method 2 over the
    // buffered columns, the kept columns of the best try in the work area. Afterwards, unless the
    // run was stopped, BestReducedCount and BestReducedCost of the counters hold the best try.
    void Reduce(ColumnBuffers& buffers, ExpansionRunState& state);
    // One pass of the method, storing as it goes, over the buffers the loop has filled; true when it
    // ran to its end (the counters then add its columns to those of the passes before).
    bool IntermediatePass(ColumnBuffers& buffers, ExpansionRunState& state);

private:
    bool LoadIndex(const ColumnBuffers& buffers, ExpansionRunState& state);
    CoveragePassResult CoveragePass(ColumnBuffers& buffers, ExpansionRunState& state, bool tryMayEnd);
    bool FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state);
    bool Keep(uint32_t code, ColumnBuffers& buffers, ExpansionRunState& state);
    bool StoreRecorded(ColumnBuffers& buffers, ExpansionRunState& state);
    void EndOfBatch();
    void SwapRandomColumns(int count);
    void UndoColumnSwaps();
    void PutOrderBack(ColumnBuffers& buffers) const;
    void SetBest(ExpansionRunState& state);

    TReductionParameters parameters_;
    uint16_t costPerColumn_;
    bool progressDisplayOn_;
    TRandom random_;
    double temperature_ = 1.0;
    uint32_t batchBest_ = NoBest;
    uint32_t previousBatchBest_ = NoBest;
    uint32_t bestCount_ = NoBest;
    uint16_t cycle_ = 0;
    int keepMode_ = 0;  // 0 count only, 1 store (the try run again), 2 store always
    bool intermediatePassDone_ = false;

    SignCoverageIndex index_;
    std::vector<uint32_t> codes_;  // method 2: the numbers of the buffered columns, as loaded
    uint16_t blockCount_ = 0;
    uint32_t lastBlockRecords_ = 0;
    std::vector<uint32_t> tryCandidates_;  // a counting try's kept columns, stored if it is the best
    std::vector<std::pair<size_t, size_t>> rememberedSwaps_;
    SignColumnSet keptNear_;  // method 2: the columns within the tolerance of a kept column
};
