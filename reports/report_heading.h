// The heading of every printed report, listing and list (PrintReportHeader): the start-up line, the
// user's heading with the game's shop number, the "SISTEMA" line with the title (or the system's
// name) and the system's comment, between double rules; with the printer's codes of the report
// printers when asked. Also the rules and the closing notice that the reports and listings share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game.h"

// For the current system of game; lines end with CR LF. toPrinter adds the printer's codes (bold,
// line spacing, double width, condensed type), colour the colour codes as well.
std::string ReportHeading(TGame game, bool toPrinter, bool colour, std::string_view title);

// The user's heading of the reports and listings: user line 1 with " - RICEVITORIA N. " and the game's
// shop number, then user lines 2 and 3.
std::array<std::string, 3> ReportUserLines(TGame game);

// PrintDoubleRule and PrintSingleRule: count characters CDh (double line) or C4h (single line),
// then CR LF when asked.
std::string PrintDoubleRule(uint8_t count, bool lineEnd);
std::string PrintSingleRule(uint8_t count, bool lineEnd);

// PrintGuaranteeNotice: the closing notice of the printed reports, in condensed type.
std::string PrintGuaranteeNotice();

// The current system's name of the game up to its first "." (nothing for a name without one): the
// base name of its report, summary and stakes files.
std::string ReportBaseName(TGame game);
