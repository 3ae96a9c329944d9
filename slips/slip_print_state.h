// The state of one slip print, which every driver reads: the open column file, its columns and slips,
// the slip just read in the slip buffer, the unions of the pass, the costs and the stop state; and
// the services every driver plugs into: ReadSlipColumns (one slip at a time, with the last-slip
// balancing and the Enalotto completion) and AddSlipCost.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/forecast_1x2.h"
#include "core/game.h"
#include "core/number_sets.h"

class TColumnFileReader;
class TPrintProgressWindow;

// PrintStopState: 0 printing, 1 Stop pressed, 2 a column read failed, 3 the printer output failed.
enum : uint8_t {
    psPrinting = 0,
    psStopped = 1,
    psColumnReadFailed = 2,
    psOutputFailed = 3,
};

constexpr size_t SlipCellsPerColumn = 13;
constexpr size_t SlipBufferColumns = 120;
constexpr size_t TrisSlipBufferTickets = 50;
constexpr size_t TrisTicketBytes = 16;

struct TSlipPrintState {
    TGame Game = TGame::None;
    // The settings variant (the game, 7 for Enalotto's form 6) and the printer model of the print.
    int SettingsVariant = 0;
    int SlipModel = 0;
    // The Enalotto slip type of the print (0..6).
    uint16_t SlipType = 0;

    std::string ColumnFileBaseName;
    TColumnFileReader* ColumnFileStream = nullptr;
    int32_t ColumnDataEnd = 0;
    int32_t FileColumnCount = 0;
    int32_t ColumnsPerSlipValue = 0;
    int32_t SlipCount = 0;
    int32_t SlipColumnCount = 0;
    int32_t ColumnsReadCount = 0;
    int32_t SlipsReadCount = 0;

    // The slip just read: column c, cell k at (c - 1) x 13 + (k - 1). Signs: bit 0 sign 1, bit 1 X,
    // bit 2 sign 2 (0 beyond the game's positions); Totogol boxes and Lotto, Enalotto numbers in
    // ascending order, 0 after the last. Tris: the tickets as the file holds them.
    std::array<uint8_t, SlipBufferColumns * SlipCellsPerColumn> SlipColumnBuffer{};
    std::array<uint8_t, TrisSlipBufferTickets * TrisTicketBytes> TrisSlipColumnBuffer{};

    // The pass's unions: the signs of each position, the boxes played (box b at b - 1), the numbers.
    std::array<uint8_t, 13> PrintedSignUnion{};
    std::array<uint8_t, 32> PrintedBoxUnion{};
    NumberSetWords PrintedNumberUnion{};

    // Lire; held wide, so that no cost of a large system wraps.
    int64_t SlipCost = 0;
    int64_t PrintTotalCost = 0;
    int64_t ReceiptCost = 0;

    uint8_t PrintStopState = psPrinting;
    bool ReceiptsOnly = false;
    bool FirstReceiptPending = false;

    // Totip: the Corsa+ choice of the print (its count is the forecast's PlusRaceCount).
    TPlusRaceSelection PlusRace;

    TPrintProgressWindow* PrintProgressView = nullptr;
    int32_t ProgressSlipNumber = 0;

    // Cell k (1..13) of column c (1..) of the slip just read.
    uint8_t Cell(int column, int k) const
    {
        return SlipColumnBuffer[size_t(column - 1) * SlipCellsPerColumn + size_t(k - 1)];
    }
    // The columns of the buffer that may hold something (cleared before the next slip).
    int32_t UsedBufferColumns = 0;
};

TSlipPrintState& SlipPrint();

// Slips of a file: (columns - 1) div columns per slip + 1; the columns themselves for 0 per slip.
int32_t SlipCountOf(int32_t fileColumns, int32_t columnsPerSlip);

// The Totip slip's factor by the Corsa+ races played: 2 -> 1, 3 -> 3, 4 -> 6, 5 -> 10, 6 -> 15,
// 7 -> 21, any other count 0.
int32_t PlusRaceMultiplier(int count);
// The 6-number columns of an Enalotto column of 6..10 numbers: 1, 7, 28, 84, 210.
inline constexpr std::array<int32_t, 5> EnalottoCombinationCounts = {1, 7, 28, 84, 210};

// The print of the reader's open file (its trailer checked) with the columns per slip given: the file's
// columns, its slips, the cost of the whole file as the receipt's cost. The reader stays the caller's.
void BeginSlipPrint(TGame game, TColumnFileReader& reader, const std::string& baseName, int32_t columnsPerSlip);
// A new pass over the file: rewound, nothing read or costed, the unions cleared, printing.
void StartSlipPass();

// Reads the next slip into the slip buffer (see the state above). A read error is said ("Errore
// leggendo le colonne.") and sets PrintStopState to 2.
void ReadSlipColumns();
// Costs the slip just read (Totocalcio, Totip, Tris, Enalotto; slipType 1..5 an Enalotto slip of
// two groups; Totogol by its boxes; a Lotto coupon the total staked, LottoStakes().Stakes[0]) and
// adds it to the totals.
void AddSlipCost(uint16_t slipType);
void AddToPrintTotal(int64_t slipCost);
// The Totogol slip's cost: C(n, 8) columns for a column of n boxes. A column of fewer than 8 boxes is
// refused with a message and stops the print (PrintStopState psColumnReadFailed).
void AddSlipCostTotogol();

// The positions of the pass's sign union with two signs and with three.
struct TDoublesTriples {
    int Doubles = 0;
    int Triples = 0;
};
TDoublesTriples CountDoublesAndTriples();
