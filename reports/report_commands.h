// The system report and the column listing as the command table and the expansion call them: a hook
// table, filled at start with the reports' routines as they are built.
#pragma once

#include <cstdint>
#include <string>

#include "ui/hook.h"

struct TReportCommands {
    // Asks the number of copies, writes and prints the current system's report (206).
    THook<void()> PrintSystemReport{"ReportCommands.PrintSystemReport"};
    // The listing of a column file of dir (chosen among name, or name itself when given), the report
    // first when option is 1, in the compact layout when asked.
    THook<void(const std::string& dir, const std::string& name, uint16_t option, bool compact, bool given)>
        PrintColumnListing{"ReportCommands.PrintColumnListing"};
    // Writes the current system's report files for the printer and for the screen (after a column
    // file was written, and before the report is shown); false after telling the user that a file
    // could not be written.
    THook<bool()> WriteSystemReport{"ReportCommands.WriteSystemReport", THookUnfilled::Quiet};
    // Gives in text the current system's summary block of its last expansion (forecast, type, counts
    // and costs, shares), code page 437 lines ended by CR LF; with the printer's double width, and
    // the colour code, when asked.
    THook<void(std::string& text, bool printerCodes, bool extraCodes)> WriteSystemSummary{
        "ReportCommands.WriteSystemSummary", THookUnfilled::Quiet};
};

TReportCommands& ReportCommands();
