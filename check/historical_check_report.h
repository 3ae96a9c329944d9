// The report of the historical check, in the order the window shows it: the summary, the analysis of
// the conditions, the detail header, one block per tested record in archive order, and for
// Totocalcio the self-comparison.
#pragma once

#include <string>
#include <vector>

#include "check/historical_check.h"

// The lines (code page 437) for the records the walk completed; a stopped walk says so at the top.
std::vector<std::string> HistoricalCheckReport(const THistoricalTester& tester, const TArchive& archive,
                                               const THistoricalWalk& walk);

// Str(x:w:d) of the report: a real with d decimals right-aligned in w characters.
std::string FixedText(double x, int width, int decimals);
