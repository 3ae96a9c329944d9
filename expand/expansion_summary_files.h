// The summary of an expanded system written beside it after every completed run: the plain text
// (.SV and the game's digit) and the text with the printer's codes (.ST and the digit).
#pragma once

#include <string>

#include "core/game.h"

// The two names: the system's file name up to its first "." and ".SV" or ".ST" with the digit.
std::string SummaryFileName(TGame game, bool printerCodes);
// Writes both files into the game's systems directory (the data directory when none is set), each
// replacing the older one only once it is complete; a file that cannot be written is said with its
// name and the other is still tried. True when both are in place.
bool ExpansionSummaryFile(TGame game);
