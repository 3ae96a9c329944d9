// The configuration file (VELMAR.CFG) and the weekly-data file (VELMAR.SET) of the data directory,
// as the start-up, the configuration commands and the weekly-data dialogs call them.
#pragma once

#include <optional>
#include <string>

#include "core/game.h"

// Reads every setting of the program and of the games and applies the palette, the screen mode and
// the font. At start a missing file is a first start: the defaults stay and nothing is said. A file
// that cannot be read whole is reported and changes nothing. False when nothing was loaded.
bool LoadConfigFile(bool atStart = false);
// Writes every setting; a failure is reported and leaves the previous file as it was.
bool SaveConfigFile();
// The weekly data of every game, at start; a missing file leaves them empty without a word.
bool LoadWeeklyDataFile();
// After an accepted weekly-data dialog: VELMAR.SET, then the contest file of the current game with
// the offer to add its result to the archive.
bool SaveWeeklyData();

// The contest file of one game, then its archive offer; the path written, or nothing.
std::optional<std::string> SaveContestFile(TGame game);
inline std::optional<std::string> SaveContestFileTotocalcio() { return SaveContestFile(TGame::Totocalcio); }
inline std::optional<std::string> SaveContestFileTotip() { return SaveContestFile(TGame::Totip); }
inline std::optional<std::string> SaveContestFileEnalotto() { return SaveContestFile(TGame::Enalotto); }
inline std::optional<std::string> SaveContestFileTotogol() { return SaveContestFile(TGame::Totogol); }
inline std::optional<std::string> SaveContestFileTris() { return SaveContestFile(TGame::Tris); }
inline std::optional<std::string> SaveContestFileLotto() { return SaveContestFile(TGame::Lotto); }
