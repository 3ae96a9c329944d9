// The forecast of Enalotto and Lotto: the 90 number texts, the bet type and the wheels the user
// enters, their check, and the tables compiled from them (the numbers in play in the order typed,
// the column size, the wheels, and what a column of those numbers can reach).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/engine_messages.h"
#include "core/game.h"

constexpr size_t ForecastRecordSizeLottoEnalotto = 274;
constexpr uint16_t AllWheelsBit = 0x0400;  // "TUTTE"

// The dialog's data record: 90 string[2], the bet type, the wheels.
struct TForecastLottoEnalottoCondition {
    std::array<std::string, 90> NumberTexts;
    uint16_t BetType = 0;  // Lotto 0..8 for 2..10 numbers a column, Enalotto index + 6
    uint16_t Wheels = 0;   // Lotto: bits 0..9 the wheels, bit 10 all of them
};

TForecastLottoEnalottoCondition ForecastLottoEnalottoFromRecord(std::span<const uint8_t> record);
void ForecastLottoEnalottoToRecord(const TForecastLottoEnalottoCondition& forecast, std::span<uint8_t> record);

// What a column of K of the numbers in play can reach; each count at most K.
struct FeasibleRangesLottoEnalottoRecord {
    uint16_t MinSum = 0, MaxSum = 0;
    uint8_t MinEven = 0, MinOdd = 0, EvenInPlay = 0, OddInPlay = 0;
    uint8_t MinWhite = 0, MinBlack = 0, WhiteInPlay = 0, BlackInPlay = 0;
    uint16_t SumLow = 0, SumHigh = 0;
};

struct ForecastTablesLottoEnalotto {
    TGame Game = TGame::None;
    std::vector<uint8_t> ForecastNumbers;  // in the order of the fields
    uint16_t ColumnSize = 0;               // K
    uint16_t ForecastWheels = 0;
    bool ForecastAscending = true;
    FeasibleRangesLottoEnalottoRecord FeasibleRanges;
    int NumberCount() const { return int(ForecastNumbers.size()); }
};

// The tables of the number game checked last, which the conditions and the expansion read.
ForecastTablesLottoEnalotto& NumberForecastTables();

struct ForecastLottoEnalottoResult {
    bool Accepted = true;
    ForecastTablesLottoEnalotto Tables;
    std::vector<EngineMessage> Messages;  // in the order they are shown
};

// The check: every field is read (a repeated number or one outside 1..90 is reported and refuses),
// then the column size against the numbers in play and, for Lotto, the wheels. The texts are cut at
// their first blank after the first character, as the check cuts the fields themselves.
ForecastLottoEnalottoResult CheckForecastLottoEnalotto(TForecastLottoEnalottoCondition& forecast, TGame game);

// The exact count of the combinations of k of n numbers (C(90, 10) needs more than 32 bits).
uint64_t CombinationCount64(int n, int k);

extern const char* const ColumnSizeAboveNumbersMessage;
extern const char* const NoWheelMessage;
