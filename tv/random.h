// The run time's pseudo-random generator: seed := seed x 134775813 + 1 (mod 2^32); a draw below n is
// (seed x n) div 2^32, a real draw seed / 2^32. Results repeat exactly for a given seed.
#pragma once

#include <cstdint>

class TRandom {
public:
    explicit TRandom(uint32_t seed = 0) : Seed(seed) {}
    // A whole number 0 <= r < n (0 when n is 0).
    uint32_t Below(uint32_t n)
    {
        Step();
        return uint32_t((uint64_t(Seed) * n) >> 32);
    }
    // A real number 0 <= r < 1.
    double Real()
    {
        Step();
        return Seed / 4294967296.0;
    }
    void Step() { Seed = Seed * 134775813u + 1u; }
    uint32_t Seed;
};

// The program's generator, as the run time keeps one; Randomize seeds it from the clock.
TRandom& RunTimeRandom();
void Randomize();
