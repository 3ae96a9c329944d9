// The report of a game's current system as two files beside the system (ReportFile): the printer's
// version (base name + ".TB" + the game's digit) with the printer's control bytes, and the screen's
// (".VI") without them and without the closing notice; the writer that makes both and the command
// that prints the printer's version in copies.
#pragma once

#include <string>

#include "conditions/condition_kinds.h"
#include "core/game.h"

// "ROMA.TB1" or "ROMA.VI1" for the Totocalcio system ROMA.TTC.
std::string ReportFileName(TGame game, bool printerVersion);
// The report printer kind of the game is the colour one.
bool ReportPrinterInColour(TGame game);
// The body of the game's report in one of its versions (the game's conditions prepared).
std::string ReportBody(TGame game, bool toPrinter, bool colour);

// WriteSystemReport: prepares the game's conditions (a refused one is told there and marked in the
// report), then writes both files, each replacing the older one only once it is complete. False
// after telling the user which file could not be written: no older file is then to be shown or
// printed as if it were this one.
bool WriteSystemReport(TGame game);
// PrintSystemReport (command 206): asks how many copies (1..255, the shares by default), writes the
// report and prints its printer's version that many times.
void PrintSystemReport(TGame game);

// The condition was refused by the preparation of the game's conditions and is held suspended since,
// as it was then.
bool ConditionRefused(TGame game, TConditionKind kind);
// No condition of any game counts as refused any more.
void ForgetRefusedConditions();
// The line that stands in a refused condition's section.
extern const char* const RefusedConditionLine;
