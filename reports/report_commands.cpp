// The hook table of the reports.
#include "reports/report_commands.h"

TReportCommands& ReportCommands()
{
    static TReportCommands commands;
    return commands;
}
