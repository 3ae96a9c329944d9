// Placeholder until the reports are built: no report is written or printed, the summary is empty.
#include "reports/report_services.h"

void WriteSystemReport() {}


void WriteSystemSummary(std::string&, bool, bool) {}
