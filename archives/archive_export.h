// The column file of every archived result of a game (TOTOCALC.SCH, TOTIP.SCH, ENALOTTO.SCH,
// TOTOGOL.SCH, TRIS.SCH in the game's columns directory), rewritten after every change to the
// archive, so that past results can be listed and checked with the tools of the column files.
#pragma once

#include <cstdint>
#include <string>

#include "archives/archive_file.h"
#include "core/game.h"

// The column file's name: the archive's stem and ".SCH"; empty for Lotto, which has none.
std::string ArchiveColumnFileName(TGame game);
// The positions word of the trailer: 13, 12, 6, 15 and 3 for Totocalcio, Totip, Enalotto, Totogol and
// Tris.
uint16_t ArchiveColumnFilePositions(TGame game);

// The bytes of the column file: one column per result (Totocalcio and Totip only results with a sign
// in every position; Totogol the three box words; Enalotto the six winning numbers as a number set,
// the jolly left out; Tris the three horses as a ticket), then the trailer.
std::string ArchiveColumnFileBytes(const TArchive& archive);

// Writes the column file at path (a temporary file put in place only when whole). Not for Lotto.
// False when it could not be written: the earlier file, if any, is then as it was.
bool ExportArchiveToColumnFile(const TArchive& archive, const std::string& path);
// The column file of the current game's archive in its columns directory (beside the archive when
// the game has none): the message to tell when it could not be written, else empty (also for Lotto).
std::string ExportArchive(const TArchive& archive);
