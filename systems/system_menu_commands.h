// The commands on the current game's system that the command table calls: new, open, save as,
// rename, clear, the comment and the file services.
#pragma once

#include <string>

#include "core/game.h"
#include "systems/file_services_command.h"

void NewBetSystem();
// Opens a system chosen among the files matching mask ("*" + the game's extension).
void LoadBetSystem(const std::string& mask);
// Saves under a name asked of the user, offering name (a mask, or the untitled name).
void SaveBetSystemAs(const std::string& name);
void RenameBetSystem();
// Empties the system in memory (the command table has asked first).
void ResetBetSystem();
// The comment dialog on the game's comment.
void ExecCommentDialog(TGame game);
// The file services on the files matching wildCard: systems/file_services_command.h.
