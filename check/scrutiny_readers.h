// The readers of the winnings checks: one record of a column file at a time into the shared work
// areas, with the place reached and the end and error protocol of every scan, and the hits of a Tris
// ticket on the winning tris.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/column_file_reader.h"
#include "core/column_work.h"

// ScrutinyReadState: the record just read is followed by more, is the last one, or could not be read
// (said already; that record is not used).
enum : uint8_t {
    srMoreRecords = 0,
    srLastRecord = 1,
    srReadFailed = 2,
};

// Reads the open file's records in blocks, so that a scan over millions of records pays one call of
// the file reader per block; each Read* takes one record. The file's trailer has been checked (its key
// noted) before Rewind.
class TScrutinyReader {
public:
    TScrutinyReader(TColumnFileReader& file, ColumnWorkArea& work) : file_(file), work_(work) {}

    // ScrutinyReadState := 0 and the file back at its first record (RewindColumnFile).
    void Rewind();

    void ReadScrutinyColumn1X2();
    void ReadScrutinyColumnTotogol();
    void ReadScrutinyTicketTris();
    // Never descrambled: in a Lotto file the key bits are the wheels played.
    void ReadScrutinyNumbersLottoEnalotto();

    // The raw 6-byte record of the last sign-game read, for a scan that scores it without unpacking.
    const uint8_t* LastRecord() const { return last_; }
    ColumnWorkArea& Work() { return work_; }
    TColumnFileReader& File() { return file_; }

    uint32_t ColumnReadPosition = 0;
    uint8_t ScrutinyReadState = srMoreRecords;

private:
    // The next record of size bytes, or null after a failure (said, state 2).
    const uint8_t* NextRecord(size_t size);

    TColumnFileReader& file_;
    ColumnWorkArea& work_;
    std::vector<uint8_t> block_;
    size_t blockAt_ = 0;
    size_t blockEnd_ = 0;
    const uint8_t* last_ = nullptr;
};

// The group of a Tris bet type ("T3", "P1", "P2", "N", "A", "V"), empty outside 1..135.
const char* TrisBetTypeGroup(uint16_t betType);

// How many of the winning horses (WorkPositionBytes entries 1..3: first, second, third placed) the
// ticket covers by its bet type; 3 when it holds the winning tris.
uint8_t CountTrisTicketHits(const TTrisTicketRecord& ticket, const PositionBytes& winning);
uint8_t CountTrisTicketHits(const ColumnWorkArea& work);
