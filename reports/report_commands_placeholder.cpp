// Placeholder until the reports are built: nothing is printed yet.
#include "reports/report_commands.h"

void PrintSystemReport() {}
void PrintColumnListing(const std::string&, const std::string&, uint16_t, bool, bool) {}
