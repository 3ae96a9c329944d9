// The column file of every archived result of a game, rewritten after a result is added, so that
// the archive can be checked and studied with the tools of the column files.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "tv/stream.h"

// The column file's name in the game's columns directory: the archive's stem and ".SCH".
std::string ArchiveColumnFileName(TGame game);
// The positions word of the trailer: 13, 12, 6, 15 and 3 for Totocalcio, Totip, Enalotto, Totogol and
// Tris.
uint16_t ArchiveColumnFilePositions(TGame game);

// Reads the open archive from its start and writes path (a temporary file put in place only when
// whole): one column per archived result (Totocalcio and Totip only results with a sign in every
// position; Totogol the three words; Enalotto the seven numbers as a number set; Tris the three
// horses as a ticket), then the trailer. The archive stays open. Not for Lotto. False when the
// file could not be written: the earlier file, if any, is then as it was.
bool ExportArchiveToColumnFile(TGame game, TStream& archive, const std::string& path);
