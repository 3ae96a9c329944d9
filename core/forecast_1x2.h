// The forecast of Totocalcio and Totip: the row texts the user types, their check, and the tables
// compiled from them (sign sets, the partial columns of matches 1-8 and 9-13 that the expansion
// combines, the column count and the feasible range of every condition row).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/engine_messages.h"
#include "core/game.h"
#include "core/run_records.h"
#include "core/sign_columns.h"
#include "core/sign_tables.h"

constexpr int ForecastRowsMax = 13;
constexpr size_t FirstPartColumnsMax = 6561;   // 3^8
constexpr size_t SecondPartColumnsMax = 243;   // 3^5

// The dialog's data record: one string[3] per row; Totip leaves row 13 unused.
struct TForecast1X2Condition {
    std::array<std::string, ForecastRowsMax> Rows;  // code page 437
};

// The Totip system's Corsa+ choice: the races marked and how many of them are played.
struct TPlusRaceSelection {
    uint16_t RaceMask = 0;        // bit r-1 = race r
    std::string CountText = "2";  // string[2]
};

// The sign set of a row text ("1", "X2", "21X", ...): 1..7, or 0 for a wrong row. Upper case only.
uint8_t ForecastRowSignSet(std::string_view text);

// The smallest and largest value that a column of the forecast can reach on each row of a
// condition's dialog; row r at index r-1.
struct FeasibleRange {
    std::array<uint8_t, 8> Min{};
    std::array<uint8_t, 8> Max{};
    uint8_t MinOf(int row) const { return Min[size_t(row - 1)]; }
    uint8_t MaxOf(int row) const { return Max[size_t(row - 1)]; }
};

struct FeasibleRanges1X2Record {
    FeasibleRange Presences;                // 1..3 signs 1, X, 2
    FeasibleRange Consecutiveness;          // 1..3 signs, 4 global
    FeasibleRange Interruptions;            // 1 in general, 2 consecutive, 3..5 signs
    FeasibleRange Symmetries;               // as interruptions
    FeasibleRange Parallels;                // as interruptions
    FeasibleRange SymmetriesPlusParallels;  // 1 simple, 2 combined
    FeasibleRange CircularConvergence;      // 1 direct centre, 2 inverse centre, 3 direct arms, 4 inverse arms
    FeasibleRange Repetitions;              // 1 repetitions, 2 consecutive
    FeasibleRange MonoSequenceCount;        // 1 even-length, 2 odd-length, 3..5 signs
    FeasibleRange MonoSequenceLength;       // 1..7 sequences of length 1..7
    FeasibleRange PairSequences;            // 1..6
    FeasibleRange TripleSequences;          // 1..8
    FeasibleRange QuadSequences;            // 1..8
};

// The compiled forecast of the sign game prepared last. The partial columns themselves live in
// the program's run records (FirstPartColumns, SecondPartColumns).
struct ForecastTables1X2 {
    int PositionCount = 13;
    std::array<uint8_t, ForecastRowsMax> ForecastRowSets{};
    std::array<uint8_t, ForecastRowsMax> ForecastRowSignCounts{};
    std::array<std::array<uint8_t, 3>, ForecastRowsMax> ForecastRowSigns{};  // bit values, order 1, X, 2
    int32_t ForecastColumnCount = 0;
    uint16_t FirstPartColumnCount = 0;
    uint16_t FirstPartColumnsEnd = 0;  // bytes: just past the last entry written
    uint16_t SecondPartColumnCount = 0;
    uint16_t SecondPartColumnsSize = 0;  // bytes
    FeasibleRanges1X2Record FeasibleRanges1X2;
    uint16_t PlusRaceCount = 0;  // Totip: the Corsa+ races played
};

// What the check answers: whether the forecast was accepted, the game's new ForecastState (1
// accepted, 0 refused) and, on a refusal, the message the caller shows.
struct ForecastPrepareResult {
    bool Accepted = false;
    uint16_t ForecastState = 0;
    std::optional<EngineMessage> Message;
};

// Where the compiled forecast goes; the part lists must hold 6561 and 243 entries.
struct ForecastTargets1X2 {
    ForecastTables1X2& Tables;
    std::span<PartColumnEntry> FirstPartColumns;
    std::span<PartColumnEntry> SecondPartColumns;
    const SignPatternTables& SignTables;
};

// Checks the forecast of game 1 (13 rows) or 2 (12 rows, with the Corsa+ choice) and compiles it.
// previousWinningColumn feeds the repetitions ranges (all zero when there is none). A refusal
// leaves the sign sets of the valid rows rewritten and everything else as it was.
ForecastPrepareResult PrepareForecast1X2(const TForecast1X2Condition& forecast, TGame game,
                                         const TPlusRaceSelection& plusRace,
                                         const SignMasks& previousWinningColumn, ForecastTargets1X2 targets);

// The program's compiled forecast of the sign games.
ForecastTables1X2& SignForecastTables();

// The same into the program's tables (the run records and the sign tables must be built); the
// pattern tables are rebuilt for the game's number of rows.
ForecastPrepareResult PrepareForecast1X2(const TForecast1X2Condition& forecast, TGame game,
                                         const TPlusRaceSelection& plusRace,
                                         const SignMasks& previousWinningColumn);

// Only the feasible ranges, for rows sets 1..n already checked (used by the compile above).
FeasibleRanges1X2Record ComputeFeasibleRanges1X2(std::span<const uint8_t> rowSets,
                                                 const SignMasks& previousWinningColumn,
                                                 const SignPatternTables& signTables);
