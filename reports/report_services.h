// The system reports as the expansion asks for them: the report files written beside a finished
// column file, and the printed report of the current system.
#pragma once

#include <string>

#include "reports/report_commands.h"

// Writes the current system's report files for the printer and for the screen.
void WriteSystemReport();
// Adds the current system's summary block (forecast, conditions, counts and costs) to text, code
// page 437 lines ended by CR LF; with the printer's codes, and its extra codes, when asked.
void WriteSystemSummary(std::string& text, bool printerCodes, bool extraCodes);
// Asks the number of copies, checks the game's conditions, writes the report and prints it.
// PrintSystemReport: reports/report_commands.h.
