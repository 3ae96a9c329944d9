// The working directories of each game, from the game's settings.
#pragma once

#include <string>

// With a trailing "/"; empty when the setting is empty.
std::string GameSystemsDir(int game);
std::string GameColumnsDir(int game);
std::string GameReadySystemsDir(int game);
std::string GameMatricesDir(int game);
