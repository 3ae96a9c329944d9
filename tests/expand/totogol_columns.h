// Totogol columns for the tests: every eight of a set of boxes in the expansion's order, the file
// record of a column written out here, and recovery levels with their maxima.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "expand/link_bookkeeping.h"

using Numbers = std::array<uint8_t, 8>;

// Every 8-box choice of the boxes, in ascending order, the last box fastest.
inline void ForEachColumn(const std::vector<uint8_t>& boxes, const std::function<void(const Numbers&)>& f)
{
    const int n = int(boxes.size());
    std::array<int, 8> at{};
    for (int k = 0; k < 8; ++k)
        at[size_t(k)] = k;
    for (;;) {
        Numbers numbers{};
        for (int k = 0; k < 8; ++k)
            numbers[size_t(k)] = boxes[size_t(at[size_t(k)])];
        f(numbers);
        int k = 7;
        while (k >= 0 && at[size_t(k)] == n - 8 + k)
            --k;
        if (k < 0)
            return;
        ++at[size_t(k)];
        for (int j = k + 1; j < 8; ++j)
            at[size_t(j)] = at[size_t(j - 1)] + 1;
    }
}

// The file record of a column, boxes 1..15, 16..30 and 31..32, written out here.
inline void AppendRecord(std::vector<uint8_t>& out, const Numbers& numbers)
{
    uint16_t w[3] = {0, 0, 0};
    for (uint8_t b : numbers) {
        if (b <= 15)
            w[0] |= uint16_t(1u << (b - 1));
        else if (b <= 30)
            w[1] |= uint16_t(1u << (b - 16));
        else
            w[2] |= uint16_t(1u << (b - 31));
    }
    for (uint16_t x : w) {
        out.push_back(uint8_t(x & 0xFF));
        out.push_back(uint8_t(x >> 8));
    }
}

// Levels 1..36 with the given maximum each (0..max allowed), and the total free.
inline LinkWorkingCopies Levels(std::initializer_list<std::pair<uint8_t, uint16_t>> maxima)
{
    LinkWorkingCopies copies;
    auto limits = std::make_shared<LinkLimitTables>();
    for (auto [level, max] : maxima) {
        limits->RecoveryLevelLimits[level] = {0, max};
        copies.HighestRecoveryLevel = std::max(copies.HighestRecoveryLevel, level);
    }
    for (int level = copies.HighestRecoveryLevel; level >= 1; --level)
        if (limits->RecoveryLevelLimits[size_t(level)].Max != 0)
            limits->LevelsInUse.push_back(uint8_t(level));
    limits->RecoveryLevelLimits[37] = {0, 0xFFFF};
    copies.Limits = limits;
    return copies;
}

