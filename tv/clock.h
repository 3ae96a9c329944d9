// The PC's tick counter: 18.2 ticks a second since the program started, monotonic.
#pragma once

#include <cstdint>

uint32_t BiosTicks();
// Milliseconds until the tick count next changes (at least 1).
int MsToNextTick();
// Hundredths of a second of the monotonic clock, for elapsed-time displays.
uint64_t Hundredths();
// Milliseconds of the same clock, for the waits of the event loop.
uint64_t ClockMs();
