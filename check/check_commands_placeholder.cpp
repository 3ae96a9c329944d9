// Placeholder until the winnings checks are built: none of them does anything yet.
#include "check/check_commands.h"

void RunErrorCheck(int) {}
void ExecHistoricalCheckDialog() {}
void RunHistoricalCheck() {}
void ScrutinizeContest() {}
void ShowContestPlayStatistics() {}
void ScrutinizeColumnFile(const std::string&) {}
void ExecAnalysisSettingsDialog() {}
void ShowSignPresenceDistribution() {}
void RunConditionAnalysis() {}
void ShowPointsDistribution() {}
void ShowGuaranteedWins() {}
