// The four working directories of each game, from the game's settings, as paths the file routines
// can use as they are.
#pragma once

#include <string>

#include "core/game.h"

// With a trailing "/"; a "\" of a setting typed the DOS way counts as "/", and a relative setting is
// taken inside the data directory. A setting with a drive ("C:\VELMAR\TOTOCALC\SISTEMI", from a
// file written on DOS) is taken inside the data directory by its components after the program's
// own directory ("TOTOCALC/SISTEMI/"). Empty when the setting is empty.
std::string GameSystemsDir(TGame game);
std::string GameColumnsDir(TGame game);
std::string GameReadySystemsDir(TGame game);
std::string GameMatricesDir(TGame game);

// The same rule for any directory setting; programDir ends with "/".
std::string DirectoryOfSetting(const std::string& setting, const std::string& programDir);
