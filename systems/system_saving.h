// Saving the current system of a game: under its name in a directory, or under a name the user
// chooses.
#pragma once

#include <string>

#include "core/game.h"

// Writes the game's system as dir + its file name (dir empty: the data directory), after asking
// whether to replace a file of that name. The new file takes the old one's place only when it is
// whole; true when it was written (the system then counts as saved). Failures are shown.
bool SaveBetSystemIn(TGame game, const std::string& dir);
// Into the game's systems directory.
bool SaveBetSystem(TGame game);
// The file dialog "Salva il sistema con Nome" on the wildcard; the system takes the chosen name (also
// when the save that follows is refused or fails) and is saved in the chosen directory.
bool SaveBetSystemAs(TGame game, const std::string& wildCard);

// The messages of a save.
std::string OverwriteQuestion(const std::string& fileName);
extern const char* const CannotSaveSystemMessage;
extern const char* const SaveSystemErrorMessage;
