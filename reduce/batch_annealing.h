// The annealing rule between the batches of tries of a reduction's coverage passes, the same for the
// sign games and for Enalotto.
#pragma once

#include <cmath>
#include <cstdint>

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
