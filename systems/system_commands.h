// The commands on each game's current system that the command table calls (new, clear, rename,
// comment, save, save as, load) and the routines they share with the quit check and the loader.
#pragma once

#include <string>

#include "core/game.h"
#include "systems/system_loading.h"
#include "systems/system_menu_commands.h"
#include "systems/system_saving.h"

// The handlers the command table calls (systems/system_menu_commands.h): NewBetSystem (2102),
// LoadBetSystem (2101), SaveBetSystemAs (2105 for an untitled system, 2106), RenameBetSystem (2109),
// ResetBetSystem (2103, after the table's question) and ExecCommentDialog (147); 2105 for a named
// system is SaveBetSystem.

// Empties the game's system (every condition, Link and the comment) and counts it unprepared; its name
// and saved flag stay.
void ResetBetSystem(TGame game);
// For the current game.
void SaveBetSystemAs(const std::string& wildCard);
// The game's expansion, reduction and analysis settings as last saved in ProgramDir + name + ".CFG".
// False when the file could not be opened or read (the user has been told); a record is taken only
// when it was read whole.
bool LoadExpansionDefaults(const std::string& name, TGame game);

// When the game's system has unsaved changes, asks the question (Yes, No, Cancel); Yes saves it into
// the game's systems directory. False when the caller must stop: Cancel, or a save that did not
// succeed (so nothing unsaved is thrown away).
bool AskToSaveChanges(TGame game, const std::string& question);
std::string ChangedSystemQuestionOnLoad(const std::string& fileName);
std::string ChangedSystemQuestionOnNew(const std::string& fileName);

// Queues the command of the game's forecast editor (3205 the sign games, 3208 Totogol, 3209 Tris,
// 3210 the number games).
void QueueForecastEditor(TGame game);
// Redraws the view of the current system's name, when there is one.
void RefreshFileNameIndicator();

// A system's name: at most 8 characters plus the extension, none of them one that would take the file
// out of its directory or that DOS refuses in a name.
bool IsValidSystemFileName(const std::string& fileName);
std::string InvalidSystemNameMessage(const std::string& name);
