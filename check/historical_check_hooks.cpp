// The historical check's routines into their hooks.
#include "check/historical_check_hooks.h"

#include "check/check_commands.h"
#include "check/historical_check_command.h"

void FillHistoricalCheckHooks()
{
    TCheckCommands& checks = CheckCommands();
    checks.ExecHistoricalCheckDialog = ExecHistoricalCheckDialog;
    checks.RunHistoricalCheck = RunHistoricalCheck;
}
