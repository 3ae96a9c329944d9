// The hook table of the reports.
#include "reports/report_commands.h"
#include "reports/report_sources.h"

TReportCommands& ReportCommands()
{
    static TReportCommands commands;
    return commands;
}

TReportSources& ReportSources()
{
    static TReportSources sources;
    return sources;
}
