// The printout of the draws of a date range (command 6501): a heading with the user's data, then
// every Enalotto draw in two lines or every Lotto draw with its ten wheels, on the printer port LPT1.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"

void PrintEnalottoDraws();
void PrintLottoDraws();

constexpr size_t DrawPrintRangeRecordSize = 22;  // "DgStampaEstrazLotto": start and end date, string[10] each

// The bytes printed for the draws from the first dated on or after start to the first dated on or
// after end (that one printed too, as the last), under the heading: Enalotto two lines a draw, Lotto
// 25 lines a draw and a form feed after every third; a form feed at the end.
std::string DrawPrintoutBytes(const TArchive& archive, const TDrawDate& start, const TDrawDate& end,
                              const std::string& heading);
// The heading: the banner in bold, a double rule, the user's three lines (the first with the game's
// shop number), a double rule; lines end with CR LF.
std::string DrawPrintoutHeading(const std::array<std::string, 3>& user, const std::string& shopNumber);

// The bytes straight to printer port 0..2 (LPT1..LPT3), never through the spooler; false after telling
// the user why they were not printed.
bool PrintOnPrinterPort(int port, const std::string& bytes);
