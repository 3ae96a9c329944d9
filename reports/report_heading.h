// The heading of every printed report, listing and list: the start-up line, the user's heading with
// the game's shop number, the "SISTEMA" line with the title (or the system's name) and the system's
// comment, between double rules; with the printer's codes of the report printers when asked.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"

// For the current system of game; lines end with CR LF. toPrinter adds the printer's codes (bold,
// line spacing, double width, condensed type), colour the colour codes as well.
std::string ReportHeading(TGame game, bool toPrinter, bool colour, std::string_view title);
