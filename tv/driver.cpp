// The driver in use.
#include "tv/driver.h"

#include "tv/clock.h"

namespace {
TDriver* currentDriver = nullptr;
}

TDriver* CurrentDriver()
{
    return currentDriver;
}

void SetDriver(TDriver* driver)
{
    currentDriver = driver;
}

uint64_t EventClockMs()
{
    // Until a driver is set there are no pretended waits, so the monotonic clock alone counts.
    return ClockMs() + (currentDriver ? currentDriver->PretendedWaitMs() : 0);
}
