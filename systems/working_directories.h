// The per-game working directories in the data directory (TOTOCALC, TOTIP, ENALOTTO, TOTOGOL, TRIS,
// LOTTO) and the four directories each game's settings name, made when they are missing.
#pragma once

#include <string>
#include <vector>

// Makes what is missing; gives the directories that could not be made (each operation on them later
// tells the user). Called at start once the configuration is read, and again after a game's settings
// change.
std::vector<std::string> CreateGameDirectories();
