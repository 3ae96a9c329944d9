// The system reports as the expansion asks for them: the report files written beside a finished
// column file, and the printed report of the current system.
#pragma once

#include "reports/report_commands.h"

// Writes the current system's report files for the printer and for the screen.
void WriteSystemReport();
// Asks the number of copies, checks the game's conditions, writes the report and prints it.
// PrintSystemReport: reports/report_commands.h.
