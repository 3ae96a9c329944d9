// The annealing between the batches of tries of a reduction's coverage passes, the same for the sign
// games and for Enalotto: the rule that undoes a worse batch, and the end of a batch with its draws,
// its temperature and the swaps it can undo.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "expand/column_buffers.h"
#include "tv/random.h"

// Whether a batch whose best count is batchBest, which did not better previousBest, is undone: it is
// kept when a draw in [0, 1) falls within e^(previousBest - batchBest) x temperature / 2; a batch that
// lost by 100 columns or more has the weight 100, so that the power is never taken so far down.
inline bool UndoesWorseBatch(uint32_t previousBest, uint32_t batchBest, double temperature, TRandom& random)
{
    const int64_t d = int64_t(previousBest) - int64_t(batchBest);
    const double t = d > -100 ? std::exp(double(d)) * temperature / 2 : 100.0;
    return random.Real() > t;
}

// The state the batches keep over the tries of one reduction: the draws (seeded only when there are
// several tries), the temperature, the best count of the batch and of the batch kept before it, and
// the ten swaps of the order made at the end of the last batch.
class TBatchAnnealing {
public:
    static constexpr uint32_t NoBest = UINT32_MAX;
    static constexpr uint32_t Seed = 1717;

    explicit TBatchAnnealing(uint32_t tries) : tries_(tries), random_(tries > 1 ? Seed : 0) {}

    const TRandom& Random() const { return random_; }
    double Temperature() const { return temperature_; }

    // No batch yet.
    void Restart() { batchBest_ = previousBatchBest_ = NoBest; }
    // A try of the batch ran whole with count columns.
    void TryCounted(uint32_t count) { batchBest_ = std::min(batchBest_, count); }

    // The end of a batch: a better one is kept; a worse one is undone as the rule draws, swapping back
    // what the end of the batch before swapped; then ten pairs of the order, drawn block by block
    // (blocks of ColumnBuffers::RecordsPerBlock records, the last holding lastRecords), are swapped
    // for the next batch, and the temperature goes down. swap(a, b) swaps positions a and b.
    template <class Swap>
    void EndOfBatch(uint32_t blocks, uint32_t lastRecords, Swap swap)
    {
        if (batchBest_ < previousBatchBest_) {
            previousBatchBest_ = batchBest_;
        } else if (tries_ > 1 && UndoesWorseBatch(previousBatchBest_, batchBest_, temperature_, random_)) {
            for (auto it = swaps_.rbegin(); it != swaps_.rend(); ++it)
                swap(it->first, it->second);
        }
        if (tries_ > 1 && blocks > 0) {
            const auto draw = [&] {
                const uint32_t block = 1 + random_.Below(blocks);
                const uint32_t records = block == blocks ? lastRecords : uint32_t(ColumnBuffers::RecordsPerBlock);
                const uint32_t record = random_.Below(records);
                return size_t(block - 1) * ColumnBuffers::RecordsPerBlock + record;
            };
            swaps_.clear();
            for (int k = 0; k < 10; ++k) {
                const size_t a = draw();
                const size_t b = draw();
                swap(a, b);
                swaps_.emplace_back(a, b);
            }
        }
        // The temperature is not bounded below.
        temperature_ -= 0.01;
        batchBest_ = NoBest;
    }

private:
    uint32_t tries_;
    TRandom random_;
    double temperature_ = 1.0;
    uint32_t batchBest_ = NoBest;
    uint32_t previousBatchBest_ = NoBest;
    std::vector<std::pair<size_t, size_t>> swaps_;
};
