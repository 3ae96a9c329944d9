// The buffered file stream: one window of the file kept in memory for reading and writing.
#include "tv/buf_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Serves reads and writes of varying length from one buffer that mirrors a stretch of the file.
// DoRead moves the stretch with Fill, DoWrite starts an empty one at the position, and both send
// changed bytes out through WriteBack first. pos_ and size_ follow the logical file, so size_ can
// be ahead of the disk while dirty_ is set.
TBufStream::TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize)
    : TDosStream(fileName, mode), buf_(std::max<size_t>(bufSize, 1))
{
}

TBufStream::~TBufStream()
{
    if (Status == stOk) WriteBack();
}

bool TBufStream::WriteBack()
{
    if (!dirty_) return true;
    if (!WriteAt(bufStart_, buf_.data(), bufLen_)) return false;
    dirty_ = false;
    return true;
}

bool TBufStream::Fill(int64_t pos)
{
    if (!WriteBack()) return false;
    bufStart_ = pos;
    // Near the end the window is shorter: 1,024 bytes wanted at 1,000 in a file of 1,500 load 500.
    bufLen_ = size_t(std::min<int64_t>(int64_t(buf_.size()), size_ - pos));
    if (!ReadAt(pos, buf_.data(), bufLen_)) {
        bufLen_ = 0;
        return false;
    }
    return true;
}

bool TBufStream::DoRead(void* buf, size_t count)
{
    // A read past the end fails before a byte is copied or the position moves.
    if (handle_ < 0 || pos_ + int64_t(count) > size_) return false;
    auto* out = static_cast<char*>(buf);
    while (count > 0) {
        if (pos_ < bufStart_ || pos_ >= bufStart_ + int64_t(bufLen_)) {
            if (!Fill(pos_)) return false;
        }
        size_t offset = size_t(pos_ - bufStart_);
        size_t n = std::min(count, bufLen_ - offset);
        std::memcpy(out, buf_.data() + offset, n);
        out += n;
        count -= n;
        pos_ += int64_t(n);
    }
    return true;
}

bool TBufStream::DoWrite(const void* buf, size_t count)
{
    if (handle_ < 0) return false;
    if (pos_ + int64_t(count) > MaxSize) {
        Error(stWriteError, EFBIG);
        return false;
    }
    auto* in = static_cast<const char*>(buf);
    while (count > 0) {
        // The buffer takes bytes that continue or overwrite what it holds, up to its size.
        if (pos_ < bufStart_ || pos_ > bufStart_ + int64_t(bufLen_) || pos_ >= bufStart_ + int64_t(buf_.size())) {
            if (!WriteBack()) return false;
            // Nothing is loaded here: bufLen_ covers just the bytes written, so WriteBack sends no
            // others.
            bufStart_ = pos_;
            bufLen_ = 0;
        }
        size_t offset = size_t(pos_ - bufStart_);
        size_t n = std::min(count, buf_.size() - offset);
        std::memcpy(buf_.data() + offset, in, n);
        bufLen_ = std::max(bufLen_, offset + n);
        dirty_ = true;
        in += n;
        count -= n;
        pos_ += int64_t(n);
        size_ = std::max(size_, pos_);
    }
    return true;
}

bool TBufStream::DoTruncate()
{
    if (handle_ < 0 || !WriteBack() || !TruncateAt(pos_)) return false;
    size_ = pos_;
    // A buffer of 50 bytes from 100, cut at 120, keeps 20; otherwise a later WriteBack could
    // lengthen the file again.
    if (bufStart_ + int64_t(bufLen_) > pos_) bufLen_ = size_t(std::max<int64_t>(0, pos_ - bufStart_));
    return true;
}

bool TBufStream::DoFlush()
{
    return handle_ < 0 || WriteBack();
}
