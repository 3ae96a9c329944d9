// The four working directories of each game, from the game's settings, as paths the file routines
// can use as they are.
#pragma once

#include <string>

// With a trailing "/"; a "\" of a setting typed the DOS way counts as "/", and a relative setting is
// taken inside the data directory. Empty when the setting is empty.
std::string GameSystemsDir(int game);
std::string GameColumnsDir(int game);
std::string GameReadySystemsDir(int game);
std::string GameMatricesDir(int game);

// The same rule for any directory setting; programDir ends with "/".
std::string DirectoryOfSetting(const std::string& setting, const std::string& programDir);
