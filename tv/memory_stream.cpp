// The stream over a byte vector.
#include "tv/memory_stream.h"

#include <cstring>

// Reads, writes and seeks share one position into the vector; a read past the end or a write past
// the limit returns false before it touches the position or any byte.
bool TMemoryStream::DoRead(void* buf, size_t count)
{
    if (pos_ + count > data_.size()) return false;
    std::memcpy(buf, data_.data() + pos_, count);
    pos_ += count;
    return true;
}

bool TMemoryStream::DoWrite(const void* buf, size_t count)
{
    // The limit keeps position and size within what DoGetPos and DoGetSize can report.
    if (pos_ + count > 0x7FFFFFFF) return false;
    if (pos_ + count > data_.size()) data_.resize(pos_ + count);
    std::memcpy(data_.data() + pos_, buf, count);
    pos_ += count;
    return true;
}

bool TMemoryStream::DoSeek(int32_t pos)
{
    pos_ = size_t(pos);
    return true;
}

int32_t TMemoryStream::DoGetPos()
{
    return int32_t(pos_);
}

int32_t TMemoryStream::DoGetSize()
{
    return int32_t(data_.size());
}

bool TMemoryStream::DoTruncate()
{
    if (pos_ < data_.size()) data_.resize(pos_);
    return true;
}
