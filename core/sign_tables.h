// The answers to the questions the expansion, the checks, the advice and the studies ask of every
// sign mask (bit i = position i+1): bit counts, runs, transitions and the symmetric and parallel
// patterns, each one byte looked up by the mask. Built once at start and for the game's number of
// positions, never during an expansion.
#pragma once

#include <array>
#include <cstdint>

#include "core/table_memory.h"

constexpr int SignMaskEntries = 8192;  // every 13-bit mask

using SignMaskTable = std::array<uint8_t, SignMaskEntries>;
using SmallMaskTable = std::array<uint8_t, 256>;

struct SignPatternTables {
    // Filled once at start.
    alignas(64) SignMaskTable SetBitCount13{};
    alignas(64) SignMaskTable LongestRunTable{};  // 0 for the empty mask
    // RunsOfLength[k - 1] counts the runs of exactly k set bits, k = 1..7.
    alignas(64) std::array<SignMaskTable, 7> RunsOfLength{};
    alignas(64) SignMaskTable EvenLengthRunsTable{};
    alignas(64) SignMaskTable OddLengthRunsTable{};

    // Set-to-clear steps inside the parts of a split column: matches 1..8 and 9..13 (or 9..12).
    alignas(64) SmallMaskTable Transitions8Table{};  // j = 0..6, masks 0..255
    SmallMaskTable Transitions5Table{};              // j = 0..3, masks 0..31
    SmallMaskTable Transitions4Table{};              // j = 0..2, masks 0..15
    SmallMaskTable WorkByteTable256{};                // work space of the expansion and the reduction

    // Rebuilt for 12 or 13 positions by BuildPatternTables12 / BuildPatternTables13.
    alignas(64) SignMaskTable PatternSymmetricPairs{};
    alignas(64) SignMaskTable PatternParallelPairs{};
    alignas(64) SignMaskTable PatternRunEnds{};  // a run ending on the last position is not counted
    alignas(64) SignMaskTable PatternTriples{};
    // The positions (12 or 13) the pattern tables were last built for; 0 before the first build.
    int PatternTablesMatchCount = 0;

    // The names the engine and the studies use for the same tables.
    const SignMaskTable& BitCountTable() const { return SetBitCount13; }
    const SignMaskTable& RunsOfLengthTable(int k) const { return RunsOfLength[size_t(k - 1)]; }
};

// The fixed tables of a new SignPatternTables (the pattern tables are left empty).
void FillFixedSignTables(SignPatternTables& tables);
// The pattern tables for 12 positions (entries 0..4095; the others keep what they held) or 13.
void FillPatternTables12(SignPatternTables& tables);
void FillPatternTables13(SignPatternTables& tables);

// The program's tables: built by BuildGameTables (game_tables.h), present until FreeGameTables.
bool SignTablesBuilt();
SignPatternTables& SignTables();

// Rebuild the program's pattern tables for the number of positions of the caller's computation.
void BuildPatternTables12();
void BuildPatternTables13();
// Rebuilds only when the tables were last built for another number of positions (12 or 13).
void EnsurePatternTables(int positions);

// Used by BuildGameTables and FreeGameTables.
bool BuildSignTables(TableMemory& memory);
void FreeSignTables();
