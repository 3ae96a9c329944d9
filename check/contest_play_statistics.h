// Command 222: how the column files of the current contest (those of the contest scrutiny) are
// spread over the signs of each match, the boxes or the numbers of each wheel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"

struct TContestPlayCounts {
    // Totocalcio, Totip: per position the columns playing 1, X, 2; Totogol: entry b - 1, first counter.
    std::array<std::array<uint64_t, 3>, 32> Signs{};
    // Per wheel (Enalotto: the first) the columns playing each number 1..90.
    std::array<std::array<uint64_t, 90>, 10> Numbers{};
    // Files that could not be used, as lines of the list (code page 437).
    std::vector<std::string> Skipped;
    bool Stopped = false;
};

TContestPlayCounts CountContestPlay(TGame game, const std::function<bool(uint64_t)>& poll = {});

// The lines of the list window of Totogol, Lotto and Enalotto.
std::vector<std::string> PlayStatisticsLines(TGame game, const TContestPlayCounts& counts);
// The percentages of a row: 1% as 100 - X% - 2%, each of the others to the nearest whole; all three 0
// when the row has no column.
std::array<int, 3> PlayPercentages(const std::array<uint64_t, 3>& counts);

void ShowContestPlayStatistics();
