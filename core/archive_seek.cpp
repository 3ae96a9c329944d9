// The linear search of a draw archive for the first record on or after a date.
#include "core/archive_seek.h"

#include <cstring>

#include "core/dates.h"

// Finds a draw by date by walking an archive from its start, reading the four date bytes of one
// record after another through a stream over a file or over memory. The file stream clears its
// error state after a failure, and the memory stream keeps its position, so either can be used
// again.
uint64_t IstreamArchiveStream::Size()
{
    // A failed state left by an earlier read would make tellg answer -1.
    in_.clear();
    const auto here = in_.tellg();
    in_.seekg(0, std::ios::end);
    const auto end = in_.tellg();
    in_.seekg(here);
    if (end < 0 || !in_) {
        in_.clear();
        return 0;
    }
    return uint64_t(end);
}

bool IstreamArchiveStream::Seek(uint64_t pos)
{
    in_.clear();
    in_.seekg(std::streamoff(pos));
    if (!in_) {
        in_.clear();
        return false;
    }
    return true;
}

bool IstreamArchiveStream::Read(void* buffer, size_t count)
{
    in_.read(static_cast<char*>(buffer), std::streamsize(count));
    if (size_t(in_.gcount()) != count) {
        in_.clear();
        return false;
    }
    return true;
}

bool MemoryArchiveStream::Seek(uint64_t pos)
{
    if (pos > bytes_.size())
        return false;
    pos_ = pos;
    return true;
}

bool MemoryArchiveStream::Read(void* buffer, size_t count)
{
    // Seek and Read keep pos_ within the size, so the subtraction cannot wrap, as pos_ + count
    // could.
    if (count > bytes_.size() - pos_)
        return false;
    std::memcpy(buffer, bytes_.data() + pos_, count);
    pos_ += count;
    return true;
}

size_t DrawArchiveRecordSize(TGame game)
{
    if (game == TGame::Lotto)
        return LottoArchiveRecordSize;
    if (game == TGame::Enalotto)
        return EnalottoArchiveRecordSize;
    return 0;
}

bool SeekArchiveToDate(ArchiveByteStream& archive, size_t recordSize, uint8_t day, uint8_t month, uint16_t year)
{
    const uint64_t size = archive.Size();
    // A size of 0, as DrawArchiveRecordSize gives for other games, would never advance the loop.
    // With 130 bytes and records of 58, positions 0 and 58 are tried.
    if (recordSize >= 4) {
        // Only whole records count: a torn record at the end holds no draw to study.
        for (uint64_t pos = 0; size >= recordSize && pos <= size - recordSize; pos += recordSize) {
            uint8_t date[4];
            if (!archive.Seek(pos) || !archive.Read(date, sizeof date))
                break;
            const uint16_t recordYear = uint16_t(date[2] | (date[3] << 8));
            if (DateNotLess(date[0], date[1], recordYear, day, month, year))
                return archive.Seek(pos);
        }
    }
    archive.Seek(size);
    return false;
}
