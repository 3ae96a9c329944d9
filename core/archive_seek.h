// Positioning an open Lotto or Enalotto archive on the first draw of a period. The archive is seen
// through a small byte-stream interface, so the same search serves a file and a buffer in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

#include "core/game.h"

// Byte offsets from the start of the archive, which has no header.
class ArchiveByteStream {
public:
    virtual ~ArchiveByteStream() = default;
    virtual uint64_t Size() = 0;
    virtual bool Seek(uint64_t pos) = 0;
    // False when fewer than count bytes could be read.
    virtual bool Read(void* buffer, size_t count) = 0;
};

// Over a std::istream open in binary mode; a failed operation clears the stream's error state, so
// the caller can seek and read again.
class IstreamArchiveStream : public ArchiveByteStream {
public:
    explicit IstreamArchiveStream(std::istream& in) : in_(in) {}
    uint64_t Size() override;
    bool Seek(uint64_t pos) override;
    bool Read(void* buffer, size_t count) override;

private:
    std::istream& in_;
};

class MemoryArchiveStream : public ArchiveByteStream {
public:
    explicit MemoryArchiveStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Size() override { return bytes_.size(); }
    bool Seek(uint64_t pos) override;
    bool Read(void* buffer, size_t count) override;
    uint64_t Position() const { return pos_; }

private:
    std::span<const uint8_t> bytes_;
    uint64_t pos_ = 0;
};

// Every record begins with its draw date: day, month, year (16 bits, low byte first).
constexpr size_t LottoArchiveRecordSize = 58;
constexpr size_t EnalottoArchiveRecordSize = 15;
// 58 for Lotto (game 6), 15 for Enalotto (game 3), 0 for the games whose archives hold no dates.
size_t DrawArchiveRecordSize(TGame game);

// Leaves the stream at the start of the first whole record dated on or after the given day and
// answers true; when no record is (or the archive cannot be read), leaves it at the end of the
// archive and answers false, so the caller's next read fails at once.
bool SeekArchiveToDate(ArchiveByteStream& archive, size_t recordSize, uint8_t day, uint8_t month, uint16_t year);
