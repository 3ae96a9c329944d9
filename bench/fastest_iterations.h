// The fastest iteration of each measured side of a benchmark, kept by name for the ratios printed at
// the end of a run (both sides of a ratio measured in the same run, the machine being shared).
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

inline double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline std::map<std::string, double>& Fastest()
{
    static std::map<std::string, double> fastest;
    return fastest;
}

inline void Keep(const std::string& name, double seconds)
{
    auto [it, added] = Fastest().emplace(name, seconds);
    if (!added)
        it->second = std::min(it->second, seconds);
}
