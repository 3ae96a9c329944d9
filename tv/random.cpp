// The program's generator.
#include "tv/random.h"

#include <chrono>

// Keeps one generator for the whole program, built with seed 0 on first use; Randomize reseeds it
// from the clock.
TRandom& RunTimeRandom()
{
    static TRandom random;
    return random;
}

void Randomize()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps only the low 32 bits of the millisecond count.
    RunTimeRandom().Seed = uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
