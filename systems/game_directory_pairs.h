// Entering and leaving a game's directories around the work on its files. Enter makes the directory
// the program's current one (CurrentDirectory, which the file dialogs open on and the callers build
// their absolute paths from) and keeps the one it replaced; Leave goes back to it. The four pairs
// share that kept directory, so they do not nest: callers use them one after the other.
//
// An Enter that cannot be made (an empty setting, a directory that does not exist or cannot be read)
// tells the user, changes nothing and answers false: the caller stops before it reads, writes or
// deletes anything. Leave is harmless after a failed Enter.
#pragma once

#include <string>

#include "core/game.h"

enum class TDirReport { Tell, Quiet };

// path, or the current game's columns directory when path is empty.
bool EnterColumnsDir(const std::string& path = {}, TDirReport report = TDirReport::Tell);
void LeaveColumnsDir();
// The current game's systems, generated column files and matrices directories.
bool EnterSystemsDir(TDirReport report = TDirReport::Tell);
void LeaveSystemsDir();
bool EnterReadySystemsDir(TDirReport report = TDirReport::Tell);
void LeaveReadySystemsDir();
bool EnterMatricesDir(TDirReport report = TDirReport::Tell);
void LeaveMatricesDir();

// The messages of a failed Enter (code page 437). kind: 0 systems, 1 column files, 2 generated column
// files, 3 matrices.
std::string DirectoryNotSetMessage(int kind, TGame game);
std::string DirectoryNotUsableMessage(const std::string& dir);
