// The reader of column files (".SCH") of one game on a byte source: the trailer check, the
// descrambling of the records (kept inside the reader, so a record always reads the same however it
// was reached), the rewind, the place of the next record and the cost of a file. It shows nothing:
// every failure is its result, and the caller says it (the messages are below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/column_file.h"
#include "core/column_scrambling.h"
#include "core/column_work.h"
#include "core/game.h"

// What a run over the records of a file reached (PrintStopState of the viewer and the printing).
enum : uint8_t {
    psReading = 0,
    psEndReached = 1,  // the end of the records (or Stop in a print run)
    psReadError = 2,
};

constexpr size_t ColumnFileStreamBuffer = 6000;

class TColumnFileReader {
public:
    // A reader of the game's column files (1..6), with nothing open.
    explicit TColumnFileReader(TGame game);

    // Opens path, read only; false, with nothing kept open, when the file cannot be opened. The place
    // and the counters start again.
    bool Open(const std::string& path, size_t bufferSize = ColumnFileStreamBuffer);
    void Open(std::unique_ptr<TByteSource> source);
    void Close();
    bool IsOpen() const { return source_ != nullptr; }

    TGame Game() const { return game_; }
    // The size of one record of the game's column files.
    size_t RecordSize() const;

    // True when the trailer does not fit the game: bits 0-3 of the flags word must be 13 for
    // Totocalcio, 12 for Totip and 15 for Totogol; a file too short to hold a trailer never fits. Notes
    // the key and restarts the descrambling. On success the place is back at 0.
    bool CheckColumnFileTrailer();
    // Bit 4 of the flags word; the place is back at 0.
    bool IsCondensed();
    // The trailer as the file holds it (zeros for a file too short to hold one); the place stays.
    TColumnFileTrailerRecord Trailer() const;
    // Clears a read failure, goes back to 0, clears ColumnsReadCount and restarts the descrambling.
    void Rewind();

    // The place of the next record, and a move of it (the descrambling follows the records read).
    uint64_t Position() const { return pos_; }
    void Seek(uint64_t pos) { pos_ = pos; }
    // Whether a whole record of size bytes lies between the place and ColumnDataEnd, and no read has
    // failed since the last rewind.
    bool RecordAhead(size_t size) const
    {
        return source_ && !failed_ && int64_t(pos_) + int64_t(size) <= int64_t(ColumnDataEnd);
    }
    bool ReadFailed() const { return failed_; }

    // The next record with its scrambling removed; false on a read error (and every read after it
    // until the rewind).
    bool ReadColumnRecord(uint8_t* record, size_t size) { return ReadColumnRecords(record, size, 1); }
    // count whole records at once (the split and the benchmark).
    bool ReadColumnRecords(uint8_t* records, size_t size, size_t count)
    {
        const size_t bytes = size * count;
        if (!InAhead(pos_, bytes))
            return ReadColumnRecordsAsAsked(records, size, count);
        std::memcpy(records, ahead_.data() + (pos_ - aheadStart_), bytes);
        pos_ += bytes;
        TookFromAhead();
        return true;
    }
    // The next record as it lies in the file, scrambled or not.
    bool ReadRawRecord(uint8_t* record, size_t size);
    // The next record into the current-column work area, descrambled. The words of the sign games,
    // Totogol and the number games, and the Tris ticket, are taken straight from the records read
    // ahead.
    bool ReadWorkColumn()
    {
        if ((workWords_ == 0 && !workTicket_) || !InAhead(pos_, recordSize_))
            return ReadWorkColumnAsAsked();
        const uint8_t* p = ahead_.data() + (pos_ - aheadStart_);
        if (workWords_ == 3)
            TakeWords<3>(p);
        else if (workWords_ == 6)
            TakeWords<6>(p);
        else
            TakeTicket(p);
        pos_ += recordSize_;
        TookFromAhead();
        return true;
    }
    // Removes the scrambling from the work area's column, read as a raw record just before.
    void UnscrambleColumn();

    // Count x the game's cost per column (Enalotto: x the 6-number columns of the first record's
    // numbers); 0 for a count of 0 or below; kept in ColumnFileCost. The place is back at 0.
    int32_t ComputeColumnFileCost();

    // Where the records end: the file's size less the 6-byte trailer.
    int32_t ColumnDataEnd = 0;
    bool ColumnFileScrambled = false;
    uint16_t ColumnFileKey = 0;
    // Columns read since the last rewind (kept by the winnings checks).
    uint32_t ColumnsReadCount = 0;
    // The last cost worked out by ComputeColumnFileCost.
    int32_t ColumnFileCost = 0;
    // Set while ready-made systems print in a batch: the trailer check and the rewind then keep the
    // descrambling where it is.
    bool HoldDescrambling = false;

private:
    bool ReadAt(uint64_t pos, uint8_t* data, size_t count);
    void RestartDescrambling();
    void UnscrambleAt(uint8_t* record, size_t size, int64_t pos);
    uint16_t TrailerFlags();
    // The count bytes from pos on, descrambled, from the records read ahead (read again from pos on
    // when they do not hold them); null when they are to be read as they are asked: a big read, a
    // read past the file's end or one that failed, or a descrambling held across files.
    const uint8_t* ReadAhead(uint64_t pos, size_t count);
    // Whether the records read ahead hold those bytes, descrambled as the reader now reads them (a
    // failed read empties them).
    bool InAhead(uint64_t pos, size_t count) const
    {
        return aheadLength_ > 0 && pos >= aheadStart_ && pos + count <= aheadStart_ + aheadLength_ &&
               aheadKey_ == KeyNow();
    }
    // The key the records are descrambled with now; a held descrambling is no key of the block's.
    uint32_t KeyNow() const { return HoldDescrambling ? HeldKey : ColumnFileScrambled ? ColumnFileKey : 0u; }
    static constexpr uint32_t HeldKey = 0x10000;
    bool ReadColumnRecordsAsAsked(uint8_t* records, size_t size, size_t count);
    bool ReadWorkColumnAsAsked();
    template <size_t Words>
    void TakeWords(const uint8_t* p)
    {
        for (size_t w = 0; w < Words; ++w)
            workWordsAt_[w] = uint16_t(p[2 * w] | (p[2 * w + 1] << 8));
    }
    // The Tris ticket's fields as its record lays them out: the three placings' two words, the bet
    // type, the spare byte and the multiplier.
    void TakeTicket(const uint8_t* p)
    {
        TTrisTicketRecord& t = *workTicket_;
        for (size_t i = 0; i < 3; ++i) {
            t.Placings[i].Low = uint16_t(p[4 * i] | (p[4 * i + 1] << 8));
            t.Placings[i].High = uint16_t(p[4 * i + 2] | (p[4 * i + 3] << 8));
        }
        t.BetType = p[12];
        t.Spare = p[13];
        t.Multiplier = uint16_t(p[14] | (p[15] << 8));
    }
    // Records up to the place were taken from those read ahead: the sequence of draws stands there
    // now, as if they had been descrambled one after the other (the sequence itself is moved there
    // when it is next used).
    void TookFromAhead()
    {
        if (aheadKey_ == 0)
            return;
        descrambledUpTo_ = int64_t(pos_);
        sequenceBehind_ = true;
    }
    void CatchUpSequence();

    TGame game_;
    size_t recordSize_;
    // The work area's words that the game's records fill, and how many: the sign masks or Totogol's
    // box words (3), the number set (6); none for the Tris ticket, whose fields the reader takes
    // apart into the work area's ticket.
    uint16_t* workWordsAt_ = nullptr;
    size_t workWords_ = 0;
    TTrisTicketRecord* workTicket_ = nullptr;
    std::unique_ptr<TByteSource> source_;
    uint64_t pos_ = 0;
    bool failed_ = false;
    TColumnScrambler descrambler_;
    // The byte position up to which the descrambling sequence has been taken: a record read anywhere
    // else moves the sequence to that record first.
    int64_t descrambledUpTo_ = 0;
    bool sequenceBehind_ = false;
    // The records read ahead: the file's bytes from aheadStart_ on, aheadLength_ of them, their
    // scrambling removed by their place with the key (or none) that held when they were read.
    std::vector<uint8_t> ahead_;
    uint64_t aheadStart_ = 0;
    size_t aheadLength_ = 0;
    uint32_t aheadKey_ = 0;
};

// The messages the callers show.
std::string CannotLoadColumnFileMessage();  // "Non posso caricare il file scelto."
std::string WrongResultCountMessage();      // "Il file presenta un numero di risultati sbagliato !"
std::string ColumnReadErrorMessage();       // "Errore leggendo le colonne."
