// The system report and the column listing as the command table calls them.
#pragma once

#include <cstdint>
#include <string>

// Asks the number of copies, writes and prints the current system's report (206).
void PrintSystemReport();
// The listing of a column file of dir (chosen among name, or name itself when given), the report
// first when option is 1, in the compact layout when asked.
void PrintColumnListing(const std::string& dir, const std::string& name, uint16_t option, bool compact, bool given);
