// Filling the hooks of the winnings checks.
#include "check/check_hooks_filling.h"

#include "check/check_commands.h"
#include "check/scrutinize_column_file.h"

void FillCheckHooks()
{
    TCheckCommands& checks = CheckCommands();
    checks.ScrutinizeColumnFile = ScrutinizeColumnFile;
}
