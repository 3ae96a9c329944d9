// The file services of the file dialog: rename, copy, move and delete a file together with its
// companion files, the report and summary files written under the same name (N.TB<g>, N.VI<g>,
// N.SV<g>, g the digit of the current game). Every step that fails is given back as a message for
// the user (code page 437); a missing companion is no failure.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"

// ".TB1", ".VI1", ".SV1" for game 1, and so on.
std::vector<std::string> CompanionExtensions(TGame game);

// path: the file (directory, name and extension; found without regard to case). A path that names a
// directory, or no name at all, is left alone.
//
// newName: a plain name (IsPlainFileName) that takes the place of the name; the extensions stay. A
// name that is already taken is not overwritten.
std::vector<std::string> RenameWithCompanions(const std::string& path, const std::string& newName, TGame game);
// destDir: an existing directory, with its trailing "/". A file of the same name there is replaced, but
// only once its copy is complete; a copy that fails leaves no partial file behind, and a file is never
// copied onto itself.
std::vector<std::string> CopyWithCompanions(const std::string& path, const std::string& destDir, TGame game);
// As the copy; each source is deleted only after its copy is in place.
std::vector<std::string> MoveWithCompanions(const std::string& path, const std::string& destDir, TGame game);
std::vector<std::string> DeleteWithCompanions(const std::string& path, TGame game);

// One file copied to another name (its directory existing), in blocks of 2,048 bytes through a
// temporary file that takes the name only when the whole copy is written. False with the message.
bool CopyOneFile(const std::string& from, const std::string& to, std::string& error);
