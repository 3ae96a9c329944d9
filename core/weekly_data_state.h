// What the weekly data of each game hold, as the idle rules and the conditions ask.
#pragma once

#include <array>

struct TWeeklyDataState {
    // The technical (experts') and played (public's) sign percentages are filled in.
    std::array<bool, 7> TechnicalPercentagesPresent{};
    std::array<bool, 7> PlayedPercentagesPresent{};
};

TWeeklyDataState& WeeklyDataState();
