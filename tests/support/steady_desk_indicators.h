// The clock and the memory views of the desk show a fixed time and a fixed figure while it lives, so
// that a test's screen stays the same from one moment to the next.
#pragma once

#include "gadgets/desk_indicators.h"

class TSteadyDeskIndicators {
public:
    TSteadyDeskIndicators()
    {
        TimeOfDaySource() = [] { return TTimeOfDay{12, 0, 30}; };
        ProgramMemoryBytes() = [] { return int64_t(20) << 20; };
    }
    ~TSteadyDeskIndicators()
    {
        TimeOfDaySource() = savedTime_;
        ProgramMemoryBytes() = savedMemory_;
    }
    TSteadyDeskIndicators(const TSteadyDeskIndicators&) = delete;
    TSteadyDeskIndicators& operator=(const TSteadyDeskIndicators&) = delete;

private:
    std::function<TTimeOfDay()> savedTime_ = TimeOfDaySource();
    std::function<int64_t()> savedMemory_ = ProgramMemoryBytes();
};
