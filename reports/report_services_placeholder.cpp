// Placeholder until the reports are built: no report is written or printed.
#include "reports/report_services.h"

void WriteSystemReport() {}

