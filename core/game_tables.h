// The per-game names the facts of core/game.h do not hold, and the set-up of every program-wide table
// and record at start (BuildGameTables) and its release at the end (FreeGameTables).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/table_memory.h"

// The columns of Lotto and Enalotto by their size, 2..10 numbers (entry size-2).
inline constexpr std::array<std::string_view, 9> ColumnSizeNames = {
    "COPPIE", "TERNE", "QUATERNE", "CINQUINE", "SESTINE", "SETTINE", "OTTINE", "NOVINE", "DECINE"};

// The label of Totip's row 1..12 (race by race, the first placed then the second), 25 characters in
// code page 437: " 1ª CORSA (1º Arrivato)  " .. " 6ª CORSA (2º Arrivato)  ".
std::string TotipRowLabel(int row);

// "TOTOCALC.CON" and so on.
std::string ArchiveFileName(TGame game);

// The message for a start-up that could not build its tables.
std::string GameTablesMemoryMessage();
// The message for a switch to Totogol whose tables could not be built.
std::string TotogolTablesMemoryMessage();

// Builds the sign tables and the run records. False when any block could not be had: everything
// built so far is freed again, and the program must stop with GameTablesMemoryMessage.
bool BuildGameTables(TableMemory& memory = DefaultTableMemory());
// Frees all of it, the Totogol tables too; harmless when nothing is built.
void FreeGameTables();
