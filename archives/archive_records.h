// The records of the results archives (<STEM>.CON in the data directory): fixed sizes, in time
// order, no header; the last record is the latest contest or draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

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

// Lotto (58 bytes: five numbers of each of the ten wheels) and Enalotto (15 bytes: six numbers and
// the jolly).
struct TDrawArchiveRecord {
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint16_t Year = 0;
    uint16_t DrawNumber = 0;        // counted from the first draw
    uint16_t DrawNumberInYear = 0;
    std::array<uint8_t, 50> Numbers{};
    friend bool operator==(const TDrawArchiveRecord&, const TDrawArchiveRecord&) = default;
};

constexpr size_t SeasonArchiveRecordSize = 8;
constexpr size_t TrisArchiveRecordSize = 8;
constexpr size_t LottoArchiveRecordSize = 58;
constexpr size_t EnalottoArchiveRecordSize = 15;
constexpr size_t DrawArchiveHeadSize = 8;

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
