// The program's current directory: where the file dialogs open and where names typed without a
// directory are taken. The program keeps it itself and never changes the process's working directory:
// file work always goes through absolute paths.
#pragma once

#include <string>

// Absolute, with a trailing "/". Until it is set it is the data directory (the process's working
// directory when there is none yet).
const std::string& CurrentDirectory();
// Makes dir (absolute, or relative to the current directory) current; false, with nothing changed,
// when it is not a directory that can be listed. The name is taken as it stands on the disk.
bool SetCurrentDirectory(const std::string& dir);
// Back to the state before the first use (for tests).
void ResetCurrentDirectory();
