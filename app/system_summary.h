// The summary of the current system (command 154): the report the reports write, in a read-only text
// window over the whole desktop.
#pragma once

#include <string>

#include "core/game.h"

// The summary's file of a system: the name up to its first "." (nothing of a name without one), then
// ".VI" and the game's digit: SENZANOM.TTC of Totocalcio gives SENZANOM.VI1.
std::string SystemSummaryFileName(const std::string& systemName, TGame game);

void ShowSystemSummary();
