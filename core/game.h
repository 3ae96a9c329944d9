// The six games of the program and one row of facts for each, which every floor reads: its names, the
// working directory and the extension of its files, its family, its positions, the columns a slip
// holds, its column records and the column viewer's page. The games keep their numbers 1..6, since
// files and tables are indexed by them (entry 0 stands for no game).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

enum class TGame : uint8_t { None = 0, Totocalcio = 1, Totip = 2, Enalotto = 3, Totogol = 4, Tris = 5, Lotto = 6 };
constexpr int GameCount = 6;

// The families whose games share their forecast, their conditions and their expansion.
enum class TGameFamily : uint8_t { None, SignGames, Totogol, Tris, NumberGames };

struct TGameFacts {
    // Titles the main system window ("Sistema " + name); printed in reports and messages.
    std::string_view Name;
    // The game's working directory, and the stem of its archive (name + ".CON").
    std::string_view DirName;
    // The extension of the game's system files and of its untitled system.
    std::string_view Extension;
    TGameFamily Family;
    // The matches, races, boxes or numbers of one column.
    uint16_t Positions;
    // Columns one slip holds: c columns need (c - 1) div n + 1 slips.
    uint16_t ColumnsPerSlip;
    // The bytes of one record of the game's column files.
    uint16_t ColumnRecordSize;
    // Bits 0-3 of a column file's flags word: the rows or elements of a column (Lotto keeps its wheel
    // set there instead).
    uint16_t TrailerRows;
    // The column viewer's page: its columns, and the slips it counts for.
    uint16_t ViewerPageColumns;
    uint16_t ViewerPageSlips;
    // The per-condition result entries that the error check resets for the game.
    uint16_t ConditionResultCount;
};

inline constexpr std::array<TGameFacts, GameCount + 1> GameFactsTable = {{
    {"", "", "", TGameFamily::None, 0, 0, 0, 0, 16, 4, 0},
    {"Totocalcio", "TOTOCALC", ".TTC", TGameFamily::SignGames, 13, 4, 6, 13, 16, 4, 34},
    {"Totip+", "TOTIP", ".TTP", TGameFamily::SignGames, 12, 8, 6, 12, 16, 2, 34},
    {"Enalotto", "ENALOTTO", ".ENA", TGameFamily::NumberGames, 6, 5, 12, 6, 16, 4, 22},
    {"Totogol", "TOTOGOL", ".TTG", TGameFamily::Totogol, 32, 6, 6, 15, 24, 4, 27},
    {"Tris", "TRIS", ".TRI", TGameFamily::Tris, 3, 2, 16, 3, 16, 4, 19},
    {"Lotto", "LOTTO", ".LOT", TGameFamily::NumberGames, 10, 1, 12, 0, 16, 4, 20},
}};

constexpr bool IsGame(TGame game)
{
    return game >= TGame::Totocalcio && game <= TGame::Lotto;
}

// The row of a game; no game's for anything else.
constexpr const TGameFacts& GameFacts(TGame game)
{
    return GameFactsTable[IsGame(game) ? size_t(game) : 0];
}

// The game of a number read from a file or typed: TGame::None outside 1..6.
constexpr TGame GameOfNumber(int number)
{
    return number >= 1 && number <= GameCount ? TGame(number) : TGame::None;
}

constexpr int GameNumber(TGame game)
{
    return int(game);
}

inline constexpr std::array<TGame, GameCount> AllGames = {TGame::Totocalcio, TGame::Totip, TGame::Enalotto,
                                                          TGame::Totogol,    TGame::Tris,  TGame::Lotto};

// The game's number, as messages and test reports show a game.
std::ostream& operator<<(std::ostream& os, TGame game);
