// The file services command: the user picks the kind of files (systems, column files, all), and the
// file dialog with the rename, copy, move and delete buttons works as a small file manager on them.
#pragma once

#include <string>

// Command 2104, called with "*.*": the wild card of the "all files" choice, which shows the program's
// current directory; the other two show the current game's systems or columns directory.
void ExecFileServicesDialog(const std::string& wildCard);
