// The steps every command that changes an archive shares: the archive read whole before the change
// (a missing one offered to be created by the first result), the changed archive saved as a new
// file in place of the old one, then its column file written again and, for the draws, the study
// period's end brought along.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "archives/archive_file.h"
#include "core/game.h"

class TDialog;

enum class TArchiveOpening : uint8_t {
    Change,  // an archive that must be there (a removal)
    Create,  // an update: a missing archive is created when the user says so
};

// The current game's archive for a change; false after telling the user why not (it cannot be read,
// it is damaged, or it is missing and not to be created).
bool OpenArchiveForChange(TGame game, TArchiveOpening opening, TArchive& archive, std::string& path);

// Saves the changed archive and writes its column file; false (and told) when the save failed: the
// file is then the archive before the change. A column file that could not be written is told too.
bool StoreChangedArchive(const std::string& path, const TArchive& archive);

// The dialog of key from the resource file; null when it is not there (the command then ends
// without a message).
std::unique_ptr<TDialog> LoadArchiveDialog(std::string_view key);
// Runs it modally on the record (exactly the dialog's data); true unless it ended with Cancel.
bool RunArchiveDialog(TDialog& dialog, std::span<uint8_t> record);
