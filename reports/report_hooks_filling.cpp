// Filling the reports' hook table.
#include "reports/report_hooks_filling.h"

#include "reports/expansion_summary.h"
#include "reports/listing_hooks_filling.h"
#include "reports/report_commands.h"
#include "reports/report_files.h"
#include "ui/shell_state.h"

// Connects the report commands to their routines. Each hook asks the shell for the current game
// when it is called, not when it is filled, so a later change of game needs no refilling.
void FillReportHooks()
{
    TReportCommands& reports = ReportCommands();
    reports.PrintSystemReport = [] { PrintSystemReport(Shell().CurrentGame); };
    reports.WriteSystemReport = [] { return WriteSystemReport(Shell().CurrentGame); };
    reports.WriteSystemSummary = [](std::string& text, bool printerCodes, bool colourCodes) {
        text = WriteSystemSummary(Shell().CurrentGame, printerCodes, colourCodes);
    };
    FillListingHooks();
}
