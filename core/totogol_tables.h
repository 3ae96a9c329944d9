// The bit-count tables of the Totogol box words (one 15-bit word of a column, 32768 entries), held
// only while Totogol is the current game: the game switch builds them and frees them on leaving.
#pragma once

#include <array>
#include <cstdint>

#include "core/table_memory.h"

constexpr int BoxWordEntries = 32768;

using BoxWordTable = std::array<uint8_t, BoxWordEntries>;

// Placeholder for the analysis subsystem: the Totogol analysis counters live as long as these
// tables; the analysis code replaces this with its own record.
struct AnalysisTotogolPlaceholder {};

struct TotogolBitTables {
    // Set bits among bits 0..14 of the word.
    alignas(64) BoxWordTable SetBitCount15Table{};
    // Set bits among bits 1, 3, ..., 13: the even boxes 2, 4, ..., 14 of the first word.
    alignas(64) BoxWordTable OddBitCount15Table{};
    AnalysisTotogolPlaceholder AnalysisTotogol;

    // The engine's names for the same tables.
    const BoxWordTable& SetBitCountTable() const { return SetBitCount15Table; }
    const BoxWordTable& OddBitCountTable() const { return OddBitCount15Table; }
};

void FillTotogolTables(TotogolBitTables& tables);

// False when the memory runs out; the tables are then absent and the game switch must not make
// Totogol current. Building them again while present keeps them.
bool BuildTotogolTables(TableMemory& memory = DefaultTableMemory());
void FreeTotogolTables();
bool TotogolTablesPresent();
// Only while present.
TotogolBitTables& TotogolTables();
