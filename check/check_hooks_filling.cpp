// Filling the hooks of the winnings checks.
#include "check/check_hooks_filling.h"

#include "check/check_commands.h"
#include "check/contest_play_statistics.h"
#include "check/contest_scrutiny.h"
#include "check/error_check.h"
#include "check/scrutinize_column_file.h"

// Connects four hooks of the shared command table to their routines; the table's other hooks are
// left as they are, so this must run before those four commands are used.
void FillCheckHooks()
{
    TCheckCommands& checks = CheckCommands();
    checks.RunErrorCheck = [](int mode) { RunErrorCheck(mode); };
    checks.ScrutinizeColumnFile = ScrutinizeColumnFile;
    checks.ScrutinizeContest = ScrutinizeContest;
    checks.ShowContestPlayStatistics = ShowContestPlayStatistics;
}
