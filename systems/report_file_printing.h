// Printing the current system's report file (N.TB + the game's digit, in the systems directory):
// straight to the game's report port when the spooler is off, otherwise queued to the spooler as a
// spool file of its own.
#pragma once

#include <string>

#include "core/game.h"
#include "slips/printer_port.h"

// Where a game's report and summary files lie: its systems directory, or the data directory when the
// setting is empty; with a trailing "/".
std::string ReportFilesDir(TGame game);

// Name is the system's name without extension; FormFeed ends the print with a form feed. False when
// nothing could be printed or queued (the user was told); a failed print on the port may be tried
// again at the user's word.
bool PrintReportFile(const std::string& name, bool formFeed);

// The bytes sent to the printer for a report: the printer reset (1Bh 40h), every line (at most 255
// characters) followed by CR LF, and the form feed when asked.
std::string ReportPrintBytes(const std::string& report, bool formFeed);
// The bytes straight to port 0..2; false after telling the user why they could not be printed.
bool PrintOnPort(int port, const std::string& bytes);
// The same, asking after a failure (told with the port and its target) whether to try again.
bool PrintOnPortWithRetry(int port, const std::string& bytes);
// The spooler's mode (0 on, 1 paused, 2 off) from the settings (the game's report port, ReportPortOf,
// is the printer port layer's).
int SpoolerMode();
