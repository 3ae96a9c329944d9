// The winnings checks and the analysis windows as the command table calls them: a hook table, filled
// at start with the checks' routines as they are built.
#pragma once

#include <string>

#include "ui/hook.h"

struct TCheckCommands {
    // The expanded system in memory against the weekly data's result: mode 1 (212), 2 the quick
    // scrutiny (211), 3 (213).
    THook<void(int mode)> RunErrorCheck{"CheckCommands.RunErrorCheck"};
    THook<void()> ExecHistoricalCheckDialog{"CheckCommands.ExecHistoricalCheckDialog"};
    THook<void()> RunHistoricalCheck{"CheckCommands.RunHistoricalCheck"};
    // The saved systems and the ready-made column files against the current contest (221).
    THook<void()> ScrutinizeContest{"CheckCommands.ScrutinizeContest"};
    THook<void()> ShowContestPlayStatistics{"CheckCommands.ShowContestPlayStatistics"};
    // Scrutiny of the column files chosen in dir (4002 the columns directory, 3116 the ready systems).
    THook<void(const std::string& dir)> ScrutinizeColumnFile{"CheckCommands.ScrutinizeColumnFile"};
    THook<void()> ExecAnalysisSettingsDialog{"CheckCommands.ExecAnalysisSettingsDialog"};
    THook<void()> ShowSignPresenceDistribution{"CheckCommands.ShowSignPresenceDistribution"};
    THook<void()> RunConditionAnalysis{"CheckCommands.RunConditionAnalysis"};
    THook<void()> ShowPointsDistribution{"CheckCommands.ShowPointsDistribution"};
    // The window "Vincite Garantite Ridotto" from the guaranteed-win tables (198, and at the end of a
    // reduced and analysed run).
    THook<void()> ShowGuaranteedWins{"CheckCommands.ShowGuaranteedWins"};
};

TCheckCommands& CheckCommands();
