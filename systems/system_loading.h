// Loading a system file into the current game: the choice of the file, the question about unsaved
// changes, the read into a separate image and, only when the whole file was good, the swap.
#pragma once

#include <string>

#include "core/forecast_1x2.h"
#include "core/game.h"

// Command 2101 with "*" + the game's extension.
void LoadBetSystem(const std::string& wildCard);
// Reads the file at path into the game's system. A file that cannot be opened or read, or that is
// not a system file, is reported and leaves the system, its name and its saved flag as they were.
// On success the system takes the file's name, counts as saved and unprepared, is prepared for the
// expansion and the forecast editor is queued. True on success.
bool LoadBetSystemFile(TGame game, const std::string& path);

// The Totip slips' look at a saved system: the plus-race record of Name + ".TTP" in the Totip systems
// directory. Sets the forecast's PlusRaceCount; true when the choice can be printed (a file that is
// not a Totip file with a forecast gives false).
bool ReadPlusRacesTotip(const std::string& name);
// The same, with the choice read (the races marked and the count) in selection.
bool ReadPlusRacesTotip(const std::string& name, TPlusRaceSelection& selection);

// UserOptions bits: ask before taking the weekly data, and the expansion data, of a loaded file.
constexpr uint16_t UserOptionAskWeeklyDataOnLoad = 0x0001;
constexpr uint16_t UserOptionAskExpansionDataOnLoad = 0x0002;

extern const char* const CannotLoadFileMessage;
extern const char* const IncompatibleFileMessage;
extern const char* const LoadErrorMessage;
