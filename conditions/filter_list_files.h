// The two file dialogs that every filter list saves and loads through: "Registra Filtri" asks where
// a list is saved (and whether an older file may be replaced), "Scegli il file" which file is loaded.
// The file dialogs live above this floor: a hook table that the application fills at start.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "ui/hook.h"

// The kinds of filter-list file, with their extensions (the game digit after the first two) and
// directories: filter columns ".CF" in the systems directory, a column file ".SCH" in the columns
// directory, filter sequences ".SF", points columns ".PF", weight columns ".EF".
enum : uint16_t {
    FilterListKindColumns = 0,
    FilterListKindColumnFile = 1,
    FilterListKindSequences = 2,
    FilterListKindPoints = 3,
    FilterListKindWeights = 4,
};

// The kind's extension for the game, with its dot (".CF4").
std::string FilterListExtension(TGame game, uint16_t kind);

struct TFilterListFileHooks {
    // The full name of the file to write (the kind's extension in place of a typed one); false when
    // the user cancelled or would not replace an older file.
    THook<bool(TGame game, uint16_t kind, std::string& path)> CreateFilterListFile{"FilterListFiles.CreateFilterListFile"};
    // The full name of the file to read; false when cancelled.
    THook<bool(TGame game, uint16_t kind, std::string& path)> OpenFilterListFile{"FilterListFiles.OpenFilterListFile"};
};

TFilterListFileHooks& FilterListFiles();

// The messages of a file that cannot be written or read.
std::string FilterListCreateErrorMessage(const std::string& name);
extern const char* const FilterListLoadErrorMessage;

// Sorts A by character code, moving B's character at the same place with each one.
void SortPairedLetters(std::string& a, std::string& b);
// An older filter record's presences without and with a recovery level merged into one text of at
// most width characters, the letters standing under the presences that had them; then both sorted
// together by character code ("2", "57" and "AB" give "257" and " AB").
void MergePresenceTexts(const std::string& plain, const std::string& withLevel, const std::string& letters,
                        size_t width, std::string& digits, std::string& levelLetters);
