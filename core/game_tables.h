// The per-game names and constants, and the set-up of every program-wide table and record at start
// (BuildGameTables) and its release at the end (FreeGameTables).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/table_memory.h"

enum GameNumber : int {
    NoGame = 0,
    GameTotocalcio = 1,
    GameTotip = 2,
    GameEnalotto = 3,
    GameTotogol = 4,
    GameTris = 5,
    GameLotto = 6,
};
constexpr int GameCount = 6;

constexpr bool IsGame(int game)
{
    return game >= 1 && game <= GameCount;
}

// Every table is indexed by the game number 1..6; entry 0 stands for no game.
// Titles the main system window ("Sistema " + name); printed in reports and messages.
inline constexpr std::array<std::string_view, 7> GameNames = {
    "", "Totocalcio", "Totip+", "Enalotto", "Totogol", "Tris", "Lotto"};
// The per-game working directory, and the archive's stem (name + ".CON").
inline constexpr std::array<std::string_view, 7> GameDirNames = {
    "", "TOTOCALC", "TOTIP", "ENALOTTO", "TOTOGOL", "TRIS", "LOTTO"};
// The extension of the game's system files and of its untitled system.
inline constexpr std::array<std::string_view, 7> GameExtensions = {
    "", ".TTC", ".TTP", ".ENA", ".TTG", ".TRI", ".LOT"};
inline constexpr std::array<uint16_t, 7> GamePositionCounts = {0, 13, 12, 6, 32, 3, 10};
// Columns one slip holds: c columns need (c - 1) div n + 1 slips.
inline constexpr std::array<uint16_t, 7> ColumnsPerSlip = {0, 4, 8, 5, 6, 2, 1};
// The per-condition result entries that the error check resets for the game.
inline constexpr std::array<uint16_t, 7> ConditionResultCount = {0, 34, 34, 22, 27, 19, 20};

// The columns of Lotto and Enalotto by their size, 2..10 numbers (entry size-2).
inline constexpr std::array<std::string_view, 9> ColumnSizeNames = {
    "COPPIE", "TERNE", "QUATERNE", "CINQUINE", "SESTINE", "SETTINE", "OTTINE", "NOVINE", "DECINE"};

// "TOTOCALC.CON" and so on.
std::string ArchiveFileName(int game);

// The message for a start-up that could not build its tables.
std::string GameTablesMemoryMessage();
// The message for a switch to Totogol whose tables could not be built.
std::string TotogolTablesMemoryMessage();

// Builds the sign tables and the run records. False when any block could not be had: everything
// built so far is freed again, and the program must stop with GameTablesMemoryMessage.
bool BuildGameTables(TableMemory& memory = DefaultTableMemory());
// Frees all of it, the Totogol tables too; harmless when nothing is built.
void FreeGameTables();
