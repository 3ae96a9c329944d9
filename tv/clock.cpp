// The tick counter over the monotonic clock.
#include "tv/clock.h"

#include <chrono>

namespace {

const auto startTime = std::chrono::steady_clock::now();
std::function<uint32_t()> tickSource;

}  // namespace

uint32_t BiosTicks()
{
    if (tickSource) return tickSource();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startTime).count();
    // 1,193,182 Hz / 65,536 = 18.2065 ticks a second
    return uint32_t(us * 1193182 / 65536 / 1000000);
}

void SetTickSource(std::function<uint32_t()> source)
{
    tickSource = std::move(source);
}

uint64_t Hundredths()
{
    if (tickSource) return uint64_t(tickSource()) * 100 * 65536 / 1193182;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime).count();
    return uint64_t(ms / 10);
}
