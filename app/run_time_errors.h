// Recovery from run-time errors: from the first command the command table handles on, an error
// inside a command unwinds to the command's boundary (every dialog, file and block the command
// opened is closed and freed on the way out by its owner), the error box shows the number and the
// event loop goes on. Before that point an error ends the program as the run time does.
#pragma once

#include <exception>
#include <functional>
#include <string>

// Sets the recovery point (once): errors from now on unwind instead of ending the program.
void SetRecoveryPoint();
bool RecoveryPointReached();
// At the end of the run: errors end the program again.
void ClearRecoveryPoint();
// Runs one command; an error inside it is reported with its number and the command is abandoned.
// Gives false when it caught one.
bool RunWithRecovery(const std::function<void()>& command);
// The number of the last error caught in the run (0 for none): the program's exit status.
int LastCaughtRunError();
// The run-time error number of a C++ exception: 203 for memory, the error's own number for a
// run-time error, 255 for anything else.
int RunErrorNumberOf(const std::exception_ptr& e);
// The report: "Errore n : salvare il sistema e " followed by the support notice.
std::string RunErrorMessage(int number);
