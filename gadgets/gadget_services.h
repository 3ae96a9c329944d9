// The desktop gadgets and companion programs that the shell starts.
#pragma once

#include <string>

// Shows the reminders of the agenda file on the main menu.
void OpenAgenda();
// Starts companion program kind 1 (the terminal link) or 2 (the display program) with a parameter.
void RunCompanionProgram(int kind, const std::string& parameter);
