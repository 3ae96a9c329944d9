// The upkeep commands of the archives of Totocalcio, Totip, Totogol (command 6001 enters or changes
// a result, 6337 removes one) and of Tris (the same by contest number).
#pragma once

#include <cstddef>

void UpdateSeasonArchive();
void DeleteSeasonArchiveContest();
void UpdateTrisArchive();
void DeleteTrisArchiveContest();

// The bytes of the dialogs' records.
constexpr size_t ContestDialogRecordSize = 9;       // "DgAggiorna1": contest string[3], season string[4]
constexpr size_t SignResultRecordSize = 18;         // "DgAggiorna2", "DgAggiorna2_12": string[17]
constexpr size_t TotogolResultRecordSize = 24;      // "DgAggiorna2TTG": eight string[2]
constexpr size_t TrisContestRecordSize = 5;         // "DgAggiorna1Tris": string[4]
constexpr size_t TrisResultRecordSize = 29;         // "DgAggiorna2Tris": 3 string[2], string[10], string[8]
