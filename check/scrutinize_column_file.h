// Commands 4002 and 3116: the user chooses saved column files of the current game, one after the
// other, and checks each in the game's scrutiny window.
#pragma once

#include <string>

// dir: the game's columns directory (4002) or its ready-systems directory (3116).
void ScrutinizeColumnFile(const std::string& dir);

// The messages of a file that cannot be checked (code page 437).
std::string EmptyColumnFileMessage();      // "Il file scelto è vuoto."
std::string WrongForecastCountMessage();   // "Il file presenta un numero di pronostici sbagliato !"
