// The tick counter over the monotonic clock.
#include "tv/clock.h"

#include <chrono>

namespace {

const auto startTime = std::chrono::steady_clock::now();

// 1,193,182 Hz / 65,536 = 18.2065 ticks a second; the products need more than 64 bits once the
// program has run for some months.
using TWide = unsigned __int128;
constexpr TWide kTickHz = 1193182;
constexpr TWide kUsPerTickUnit = TWide(65536) * 1000000;

uint64_t MicrosecondsSinceStart()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startTime).count());
}

}  // namespace

uint32_t BiosTicks()
{
    return uint32_t(MicrosecondsSinceStart() * kTickHz / kUsPerTickUnit);
}

int MsToNextTick()
{
    uint64_t us = MicrosecondsSinceStart();
    TWide next = us * kTickHz / kUsPerTickUnit + 1;
    // the first microsecond of the next tick, rounded up to whole milliseconds
    auto at = uint64_t((next * kUsPerTickUnit + kTickHz - 1) / kTickHz);
    return int((at - us + 999) / 1000);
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
