// The winnings checks and the analysis windows as the command table calls them.
#pragma once

#include <string>

// The expanded system in memory against the weekly data's result: mode 1 (212), 2 the quick
// scrutiny (211), 3 (213).
void RunErrorCheck(int mode);
void ExecHistoricalCheckDialog();
void RunHistoricalCheck();
// The saved systems and the ready-made column files against the current contest (221).
void ScrutinizeContest();
void ShowContestPlayStatistics();
// Scrutiny of the column files chosen in dir (4002 the columns directory, 3116 the ready systems).
void ScrutinizeColumnFile(const std::string& dir);
void ExecAnalysisSettingsDialog();
void ShowSignPresenceDistribution();
void RunConditionAnalysis();
void ShowPointsDistribution();
void ShowGuaranteedWins();
