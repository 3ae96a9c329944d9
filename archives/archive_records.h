// The records of the results archives (<STEM>.CON in the data directory): fixed sizes, in time
// order, no header; the last record is the latest contest or draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

// Totocalcio, Totip and Totogol, 8 bytes.
struct TSeasonArchiveRecord {
    uint8_t Season = 0;   // the season's first two-digit year (Totip: the two-digit year)
    uint8_t Contest = 0;
    // Totocalcio and Totip: the positions won by sign 1, X and 2 (bit i = position i+1); Totogol:
    // the winning boxes 1..15, 16..30 and 31..32.
    std::array<uint16_t, 3> Words{};
    friend bool operator==(const TSeasonArchiveRecord&, const TSeasonArchiveRecord&) = default;
};

// Tris, 8 bytes.
struct TTrisArchiveRecord {
    uint16_t Contest = 0;
    std::array<uint8_t, 3> Horses{};
    uint8_t RaceType = 0;        // 0 trotting, 1 flat, 2 hurdles
    uint16_t PayoutThousands = 0;
    friend bool operator==(const TTrisArchiveRecord&, const TTrisArchiveRecord&) = default;
};

// Lotto (58 bytes: five numbers of each of the ten wheels, number i of wheel w at (w-1) x 5 + i-1)
// and Enalotto (15 bytes: the six numbers in the order entered, then the jolly).
struct TDrawArchiveRecord {
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint16_t Year = 0;
    uint16_t DrawNumber = 0;  // counted from the first draw of the archive's history
    uint16_t DrawOfYear = 0;  // from 1 in each year: the "week" of the study periods
    std::array<uint8_t, 50> Numbers{};
    friend bool operator==(const TDrawArchiveRecord&, const TDrawArchiveRecord&) = default;
};

constexpr size_t SeasonArchiveRecordSize = 8;
constexpr size_t TrisArchiveRecordSize = 8;
constexpr size_t LottoArchiveRecordSize = 58;
constexpr size_t EnalottoArchiveRecordSize = 15;
constexpr size_t DrawArchiveHeadSize = 8;
constexpr int EnalottoJollyIndex = 6;

// The record size of the game's archive; 0 for no game.
size_t ArchiveRecordSize(TGame game);
// How many numbers a draw record of the game holds (50 Lotto, 7 Enalotto).
size_t DrawArchiveNumbers(TGame game);

// Little-endian, field by field; the spans are exactly the record's size.
TSeasonArchiveRecord DecodeSeasonRecord(std::span<const uint8_t> in);
void EncodeSeasonRecord(const TSeasonArchiveRecord& r, std::span<uint8_t> out);
TTrisArchiveRecord DecodeTrisRecord(std::span<const uint8_t> in);
void EncodeTrisRecord(const TTrisArchiveRecord& r, std::span<uint8_t> out);
// numbers: 50 (Lotto) or 7 (Enalotto).
TDrawArchiveRecord DecodeDrawRecord(std::span<const uint8_t> in, size_t numbers);
void EncodeDrawRecord(const TDrawArchiveRecord& r, size_t numbers, std::span<uint8_t> out);

// The string[n] field at offset of a dialog's record (a length byte above n read as n; a field that
// does not fit reads as empty), and its writing: cut to n, the rest of the field zero.
std::string RecordText(std::span<const uint8_t> record, size_t offset, size_t n);
void SetRecordText(std::span<uint8_t> record, size_t offset, size_t n, std::string_view text);

// The four-digit year of a season record, through the century window.
int SeasonYear(const TSeasonArchiveRecord& r);
// Totocalcio and Totip: every position of the game holds a sign (three masks together cover 1FFFh or
// 0FFFh).
bool SignResultComplete(TGame game, const TSeasonArchiveRecord& r);
// Totogol: the winning boxes 1..32 the record names, ascending.
std::vector<uint8_t> TotogolBoxes(const TSeasonArchiveRecord& r);
// The record's masks of the boxes given (1..32; others are left out).
std::array<uint16_t, 3> TotogolBoxWords(std::span<const uint8_t> boxes);
