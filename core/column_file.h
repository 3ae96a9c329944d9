// The column file (".SCH") as one format: fixed-size column records one after the other and a 6-byte
// trailer (the count of single columns and the flags word), the record and trailer codecs, and the
// writer on a byte sink. The writer checks every write: a failure is told once to whoever made it (the
// expansion stops its run) and leaves only whole records behind, so the trailer always counts the
// records the file holds. The reader is core/column_file_reader.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/byte_sink.h"
#include "core/game.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/tris_tickets.h"

constexpr size_t ColumnRecordSize1X2 = 6;
constexpr size_t ColumnRecordSizeTotogol = 6;
constexpr size_t ColumnRecordSizeLottoEnalotto = 12;
constexpr size_t ColumnRecordSizeTris = 16;
constexpr size_t ColumnFileTrailerSize = 6;

// The record size of a game's column file (1..6); 0 for no game.
size_t ColumnRecordSize(TGame game);

// The record of a sign column: the masks of signs 1, X and 2, little-endian.
void EncodeColumn1X2(const SignMasks& masks, uint8_t* out);
// The file form of a Totogol column held as boxes 1..16 (low) and 17..32 (high): boxes 1..15,
// 16..30, and 31..32 in three words.
SignMasks RepackTotogolColumn(uint16_t low, uint16_t high);

struct TColumnFileTrailerRecord {
    uint32_t ColumnCount = 0;
    uint16_t Flags = 0;
};
void EncodeTrailer(const TColumnFileTrailerRecord& trailer, uint8_t* out);
TColumnFileTrailerRecord DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize> in);

enum ColumnFileFlagBits : uint16_t {
    ColumnFileCondensed = 0x0010,
    ColumnFileReduced = 0x0020,
    ColumnFileMethod2 = 0x0040,
};

// The message of a failed write.
std::string ColumnWriteErrorMessage();
// The message of a file that cannot be created.
std::string ColumnFileCreateErrorMessage(const std::string& name);

// Told once, with the message to show, when a write fails.
using TColumnWriteFailure = std::function<void(const std::string& message)>;

// Writes the records of one game's column file and its trailer, buffered.
class ColumnFileWriter {
public:
    ColumnFileWriter(std::unique_ptr<TByteSink> sink, size_t recordSize, TColumnWriteFailure onFailure = {},
                     size_t bufferBytes = 1 << 16);
    ~ColumnFileWriter();
    ColumnFileWriter(const ColumnFileWriter&) = delete;
    ColumnFileWriter& operator=(const ColumnFileWriter&) = delete;

    // Each false after a failed write (now or before), which was then told.
    bool WriteColumn1X2(uint16_t mask1, uint16_t maskX, uint16_t mask2);
    bool WriteColumnTotogol(uint16_t low, uint16_t high, uint16_t spare);
    bool WriteColumnTris(const TTrisTicketRecord& ticket);
    bool WriteColumnLottoEnalotto(const NumberSetWords& words);
    // count whole records already in the file's layout.
    bool WriteRecords(const uint8_t* records, size_t count);

    // Records written at their places by several threads at once (each thread writes what it made
    // once the records before it are counted) and taken in file order by the one that owns the run.
    // Begin: false when the sink cannot write at an offset or a write failed; then everything goes
    // through the writes above.
    bool BeginPlacedRecords();
    // From any thread: count whole records at place `at`, counted from the first record placed.
    // False when the write failed: whoever takes these records must then call FailPlacedRecords.
    bool PlaceRecords(uint64_t at, const uint8_t* records, size_t count);
    // Blocks of whole records one after the other from place `at`, in one write where the sink can.
    bool PlaceRecordBlocks(uint64_t at, std::span<const std::span<const uint8_t>> blocks);
    // Bytes of placed records one after the other from byte `offset`, counted from the first record
    // placed: a write that ends on a block of the sink may end inside a record, the next write goes
    // on from there.
    bool PlaceBytes(uint64_t offset, std::span<const std::span<const uint8_t>> pieces);
    // Where the first placed record is in the file, in bytes, and the blocks the sink takes fastest
    // (0: any write is as good).
    uint64_t PlacedBase() const { return placedBase_; }
    size_t WriteAlignment() const { return sink_->WriteAlignment(); }
    // The next count placed records belong to the file from now on (count of single columns each).
    bool TakePlacedRecords(size_t count);
    // A placed write failed: told once; the file keeps the records taken before it.
    void FailPlacedRecords();
    // The same, when only the first recordsInFile placed records are known to be in the file: the
    // records taken past them are given back (their bytes were held back and never arrived), and
    // their number returned.
    uint64_t FailPlacedRecords(uint64_t recordsInFile);
    // Once no thread places records any more: those not taken (a stopped or failed run) are cut
    // away, and the file goes on after the last one taken. The trailer does it too. False after a
    // failure, or when the file could not be cut (then no file is kept).
    bool EndPlacedRecords();

    // Writes the trailer and finishes the file. After a failed write the trailer counts the
    // records the file holds, whatever count says; a file that replaces an older one is then
    // thrown away, so the older file is kept. False when the file could not be completed.
    bool WriteColumnFileTrailer(uint32_t count, uint16_t flags);
    // For a file made whole or not at all (a shop system, a crossword, a file rebuilt from another):
    // the trailer only when every record reached the file; after a failed write the new file is
    // thrown away, so no file, or the older one, stays. False when the file was not completed.
    bool FinishWholeColumnFile(uint32_t count, uint16_t flags);
    // The trailer of a stopped run: the count is the single columns of the records written.
    bool CloseStoppedColumnFile(uint16_t flags) { return WriteColumnFileTrailer(ColumnsWritten(), flags); }
    // Throws the file away (a run that ended before anything worth keeping).
    void Abandon();

    // Records taken so far (buffered or in the file); after a failure, the records in the file.
    uint32_t RecordsWritten() const { return records_; }
    // The single columns those records hold (a multiple sign or box column holds several; records
    // written whole count one each); after a failure, the records in the file.
    uint32_t ColumnsWritten() const { return failed_ ? records_ : uint32_t(std::min<uint64_t>(columns_, UINT32_MAX)); }
    bool Failed() const { return failed_; }
    bool Closed() const { return closed_; }
    size_t RecordSize() const { return recordSize_; }

private:
    bool Put(const uint8_t* data, size_t bytes, size_t records, uint64_t columns);
    bool Flush();
    void Fail();

    void TellFailure();

    std::unique_ptr<TByteSink> sink_;
    size_t recordSize_;
    TColumnWriteFailure onFailure_;
    std::vector<uint8_t> buffer_;
    size_t fill_ = 0;
    uint32_t records_ = 0;
    uint64_t columns_ = 0;
    bool failed_ = false;
    bool closed_ = false;
    bool placing_ = false;
    bool cutFailed_ = false;  // placed records stayed past the kept ones: no file is kept
    uint64_t placedBase_ = 0;   // bytes before the first placed record
    uint64_t placedTaken_ = 0;  // placed records taken
};
