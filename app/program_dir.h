// Where the program's files are: those that come with it beside the executable, the user's in the
// data directory ($VELMAR_HOME, or ~/.local/share/velmar), which is made on first start.
#pragma once

#include <string>

// The directory of the executable, with a trailing "/"; "./" when it cannot be told.
std::string GetShippedDirectory();
// The data directory, with a trailing "/", made when missing; empty (with the reason in error) when
// it can be neither found nor made.
std::string GetProgramDirectory(std::string* error = nullptr);
