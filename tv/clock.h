// The PC's tick counter: 18.2 ticks a second since the program started, monotonic.
#pragma once

#include <cstdint>
#include <functional>

uint32_t BiosTicks();
// Tests replace the clock with their own; an empty function restores the real one.
void SetTickSource(std::function<uint32_t()> source);
// Hundredths of a second of the monotonic clock, for elapsed-time displays.
uint64_t Hundredths();
