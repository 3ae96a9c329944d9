// The tick counter over the monotonic clock.
#include "tv/clock.h"

#include <chrono>

namespace {

const auto startTime = std::chrono::steady_clock::now();

}  // namespace

uint32_t BiosTicks()
{
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startTime).count();
    // 1,193,182 Hz / 65,536 = 18.2065 ticks a second
    return uint32_t(us * 1193182 / 65536 / 1000000);
}

uint64_t Hundredths()
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime).count();
    return uint64_t(ms / 10);
}

uint64_t ClockMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime).count());
}
