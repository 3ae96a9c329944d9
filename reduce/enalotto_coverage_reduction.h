// Enalotto's reduction with a guarantee by method 1: the coverage passes over the buffered six-number
// combinations. A pass takes, in stored order, each combination whose need is still at least the
// sweep's, or its best neighbour (one number swapped for another of the forecast), and marks what it
// covers; the tries reorder the combinations between passes by a cycle of reversals and random swaps
// that an annealing rule keeps or undoes, and the smallest result is kept.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "reduce/batch_annealing.h"
#include "tv/random.h"

using EnalottoCombination = std::array<uint8_t, 6>;

struct EnalottoReductionParameters {
    int AllowedErrors = 0;
    uint8_t StartNeed = 1;
    uint32_t Tries = 1;
    uint16_t CoveragePercent = 100;
    bool RefineNeighbours = true;  // mode 0
    // A kept combination covers one sharing more numbers than this and lowers the need of one sharing
    // exactly this many.
    int ScoreThreshold() const { return 5 - AllowedErrors; }
    int NeighbourThreshold() const { return ScoreThreshold() - 1; }
};

// The settings' texts as the reduction reads them: an empty or 0 starting need and tries count as 1,
// an empty coverage as 100 %.
EnalottoReductionParameters EnalottoReductionParametersOf(const TReductionSettingsRecord& settings);

class EnalottoCoverageReduction {
public:
    static constexpr uint32_t NoBest = UINT32_MAX;
    static constexpr uint32_t Seed = TBatchAnnealing::Seed;
    static constexpr size_t NeighboursMax = 300;

    // forecast: the numbers in play, in the order of the forecast's fields (the neighbours' order).
    EnalottoCoverageReduction(const EnalottoReductionParameters& parameters, std::vector<uint8_t> forecast,
                              uint32_t costPerCombination);

    // The tries over the combinations in their stored order (blocks of 3000 records, for the random
    // swaps); the best try's combinations in Kept() and in BestReducedCount and BestReducedCost of
    // the counters. False when the run was stopped.
    bool Reduce(std::vector<EnalottoCombination> combinations, ExpansionRunState& state);
    const std::vector<EnalottoCombination>& Kept() const { return best_; }
    const TRandom& Random() const { return annealing_.Random(); }

private:
    enum class PassEnd { Complete, TryEnded, Stopped };
    PassEnd Pass(ExpansionRunState& state, bool tryMayEnd, std::vector<EnalottoCombination>& kept);
    EnalottoCombination BestNeighbour(const EnalottoCombination& candidate) const;
    void EndOfBatch();

    EnalottoReductionParameters parameters_;
    std::vector<uint8_t> forecast_;
    uint32_t cost_;
    TBatchAnnealing annealing_;
    std::vector<EnalottoCombination> combinations_;
    std::vector<std::array<uint64_t, 2>> masks_;
    std::vector<uint32_t> order_;  // the stored order: position p holds combination order_[p]
    std::vector<uint8_t> needs_;   // by combination
    std::vector<EnalottoCombination> best_;
    uint32_t bestCount_ = NoBest;
    uint16_t cycle_ = 0;
};
