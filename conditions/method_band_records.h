// The stored bands of the Futuro and Section methods and of the Totip match pairs, read and written
// in place in their data objects (the records their editors exchange and the system files keep):
// per band the cell text of every rank or sign pair, the chosen flags, and the band's record of
// presences and recovery levels; the band count last.
#pragma once

#include <cstdint>
#include <span>
#include <string>

constexpr uint8_t CheckMarkChar = 251;

// TFuturoConditions / TSectionConditions: 30 bands of 3 x 27 + 81 cells of string[11] and as many
// chosen bytes (2106 bytes each), 30 band records of two string[5] (12 bytes), the band count.
class TMethodBandsRecord {
public:
    static constexpr size_t CellBytes = 12;
    static constexpr size_t BandBytes = 162 * CellBytes + 162;
    static constexpr size_t BandRecordsAt = 30 * BandBytes;
    static constexpr size_t BandRecordBytes = 12;
    static constexpr size_t BandCountAt = BandRecordsAt + 30 * BandRecordBytes;
    static constexpr size_t Size = BandCountAt + 2;

    explicit TMethodBandsRecord(std::span<uint8_t> bytes) : bytes_(bytes) {}

    // Group 0..2 a trio (ranks 1..27), 3 the quartet (ranks 1..81); band 1..30.
    static int RanksOf(int group) { return group < 3 ? 27 : 81; }
    std::string Cell(int band, int group, int rank) const;
    void SetCell(int band, int group, int rank, const std::string& text);
    // A rank is chosen when character 10 of its cell text is the check mark.
    bool CellMarked(int band, int group, int rank) const;
    uint8_t& Chosen(int band, int group, int rank);
    std::span<uint8_t> BandRecord(int band);
    std::string Presences(int band) const;
    std::string Levels(int band) const;
    int BandCount() const;
    void SetBandCount(int count);

private:
    size_t CellAt(int band, int group, int rank) const;
    std::span<uint8_t> bytes_;
};

// TMatchPairConditions: 30 bands of 6 x 9 cells of string[6] and 54 chosen bytes (432 bytes each),
// 30 band records of two string[7] (16 bytes), the band count.
class TMatchPairBandsRecord {
public:
    static constexpr size_t CellBytes = 7;
    static constexpr size_t BandBytes = 54 * CellBytes + 54;
    static constexpr size_t BandRecordsAt = 30 * BandBytes;
    static constexpr size_t BandRecordBytes = 16;
    static constexpr size_t BandCountAt = BandRecordsAt + 30 * BandRecordBytes;
    static constexpr size_t Size = BandCountAt + 2;

    explicit TMatchPairBandsRecord(std::span<uint8_t> bytes) : bytes_(bytes) {}

    // Pair 1..6, cell 1..9 (sign pair 3(s1 - 1) + s2).
    std::string Cell(int band, int pair, int cell) const;
    void SetCell(int band, int pair, int cell, const std::string& text);
    bool CellMarked(int band, int pair, int cell) const;
    uint8_t& Chosen(int band, int pair, int cell);
    std::span<uint8_t> BandRecord(int band);
    std::string Presences(int band) const;
    std::string Levels(int band) const;
    int BandCount() const;
    void SetBandCount(int count);

private:
    size_t CellAt(int band, int pair, int cell) const;
    std::span<uint8_t> bytes_;
};

// The cell text of sign pair 1..9, marked or not: " 1X   " with the mark in character 5.
std::string MatchPairCellText(int cell, bool marked);
