// The column file (".SCH"): fixed-size column records one after the other and a 6-byte trailer
// (the count of single columns and the flags word). Its writer checks every write: a failure is
// reported once, stops the run, and leaves only whole records behind, so the trailer always
// counts the records the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/tris_tickets.h"
#include "expand/expansion_state.h"

constexpr size_t ColumnRecordSize1X2 = 6;
constexpr size_t ColumnRecordSizeTotogol = 6;
constexpr size_t ColumnRecordSizeLottoEnalotto = 12;
constexpr size_t ColumnRecordSizeTris = 16;
constexpr size_t ColumnFileTrailerSize = 6;

// The record size of a game's column file (1..6); 0 for no game.
size_t ColumnRecordSize(int game);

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

// The flags word as the expansion writes it. Bits 0-3: the rows or elements of a column (13, 12,
// 15 Totogol, 3 Tris, 6 Enalotto); 0x10 condensed (option bit 0x0002, or an Enalotto column of more
// than six numbers); 0x20 reduced and 0x40 method 2, for Totocalcio, Totip, Totogol and Tris. Lotto
// writes its wheel set (bit k = wheel k+1, bit 10 all wheels) and nothing else: it has no
// condensation, and its wheel bits would otherwise be taken for the other marks.
uint16_t ColumnFileFlags(int game, uint16_t options, uint16_t reductionMethod, bool enalottoMultipleColumns = false,
                         uint16_t lottoWheels = 0);

// Where the bytes of a column file go. Write is all or nothing from the writer's side: on false,
// BytesWritten tells how much really arrived.
class ColumnByteSink {
public:
    virtual ~ColumnByteSink() = default;
    virtual bool Write(const uint8_t* data, size_t count) = 0;
    virtual uint64_t BytesWritten() const = 0;
    // Cuts the file back to size bytes (never grows it).
    virtual bool Truncate(uint64_t size) = 0;
    // Closes the file and puts it in place. Keep false throws the new bytes away instead.
    virtual bool Finish(bool keep) = 0;
    // Whether putting the file in place would replace an older file of the same name.
    virtual bool ReplacesExisting() const { return false; }
};

// A column file on disk, written as a temporary file in the target's directory and renamed over
// the target when it is finished.
class ColumnFileSink : public ColumnByteSink {
public:
    ~ColumnFileSink() override;
    // Nullptr when the temporary file cannot be created.
    static std::unique_ptr<ColumnFileSink> Create(const std::string& path, bool syncOnFinish = true);

    bool Write(const uint8_t* data, size_t count) override;
    uint64_t BytesWritten() const override { return written_; }
    bool Truncate(uint64_t size) override;
    bool Finish(bool keep) override;
    bool ReplacesExisting() const override { return replaces_; }

    const std::string& Path() const { return path_; }
    const std::string& TemporaryPath() const { return tempPath_; }

private:
    ColumnFileSink() = default;
    int fd_ = -1;
    std::string path_;
    std::string tempPath_;
    uint64_t written_ = 0;
    bool replaces_ = false;
    bool sync_ = true;
    bool finished_ = false;
};

// A column file in memory: for the fast counts, the tests and the benchmarks. It can be told to
// fail once a number of bytes has arrived, as a full disk would.
class MemoryColumnSink : public ColumnByteSink {
public:
    explicit MemoryColumnSink(uint64_t failAfterBytes = UINT64_MAX) : failAfter_(failAfterBytes) {}
    bool Write(const uint8_t* data, size_t count) override;
    uint64_t BytesWritten() const override { return bytes_.size(); }
    bool Truncate(uint64_t size) override;
    bool Finish(bool keep) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    bool Finished() const { return finished_; }
    bool Kept() const { return kept_; }
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

private:
    std::vector<uint8_t> bytes_;
    uint64_t failAfter_;
    bool finished_ = false;
    bool kept_ = false;
};

// The message of a failed write.
std::string ColumnWriteErrorMessage();
// The message of a file that cannot be created.
std::string ColumnFileCreateErrorMessage(const std::string& name);

// Writes the records of one game's column file and its trailer, buffered.
class ColumnFileWriter {
public:
    // Reports and stops through the run state (when given).
    ColumnFileWriter(std::unique_ptr<ColumnByteSink> sink, size_t recordSize, ExpansionRunState* state,
                     size_t bufferBytes = 1 << 16);
    ~ColumnFileWriter();
    ColumnFileWriter(const ColumnFileWriter&) = delete;
    ColumnFileWriter& operator=(const ColumnFileWriter&) = delete;

    // Each false after a failed write (now or before); the run was then stopped.
    bool WriteColumn1X2(uint16_t mask1, uint16_t maskX, uint16_t mask2);
    bool WriteColumnTotogol(uint16_t low, uint16_t high, uint16_t spare);
    bool WriteColumnTris(const TTrisTicketRecord& ticket);
    bool WriteColumnLottoEnalotto(const NumberSetWords& words);
    // count whole records already in the file's layout.
    bool WriteRecords(const uint8_t* records, size_t count);

    // Writes the trailer and finishes the file. After a failed write the trailer counts the
    // records the file holds, whatever count says; a file that replaces an older one is then
    // thrown away, so the older file is kept. False when the file could not be completed.
    bool WriteColumnFileTrailer(uint32_t count, uint16_t flags);
    // The trailer of a stopped run: the count is the records written.
    bool CloseStoppedColumnFile(uint16_t flags) { return WriteColumnFileTrailer(RecordsWritten(), flags); }
    // Throws the file away (a run that ended before anything worth keeping).
    void Abandon();

    // Records taken so far (buffered or in the file); after a failure, the records in the file.
    uint32_t RecordsWritten() const { return records_; }
    bool Failed() const { return failed_; }
    bool Closed() const { return closed_; }
    size_t RecordSize() const { return recordSize_; }

private:
    bool Put(const uint8_t* data, size_t bytes, size_t records);
    bool Flush();
    void Fail();

    std::unique_ptr<ColumnByteSink> sink_;
    size_t recordSize_;
    ExpansionRunState* state_;
    std::vector<uint8_t> buffer_;
    size_t fill_ = 0;
    uint32_t records_ = 0;
    bool failed_ = false;
    bool closed_ = false;
};
