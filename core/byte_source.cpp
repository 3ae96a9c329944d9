// The sources of files on disk and of memory.
#include "core/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Serves positioned reads from a disk file or from a block of memory, and both refuse a range that
// passes the end. For a file, Open takes the descriptor and fixes the size, ReadAt copies out of
// one buffer window that Fill moves, and ReadDirect serves remainders as large as the buffer. The
// window is changed by reads without a lock, so one file source must not be read by two threads at
// once.
TFileSource::~TFileSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<TFileSource> TFileSource::Open(const std::string& path, size_t bufferSize)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // Directories, pipes and devices are refused as well, since the size and the positioned reads
    // need a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<TFileSource> source(new TFileSource());
    source->fd_ = fd;
    source->size_ = uint64_t(st.st_size);
    source->buffer_.resize(std::max<size_t>(bufferSize, 16));
    return source;
}

bool TFileSource::Fill(uint64_t pos)
{
    // The old window is dropped before the first read, so a failure leaves an empty one. The end
    // of the file leaves a short one.
    bufferStart_ = pos;
    bufferLength_ = 0;
    while (bufferLength_ < buffer_.size()) {
        const ssize_t n = ::pread(fd_, buffer_.data() + bufferLength_, buffer_.size() - bufferLength_,
                                  off_t(pos + bufferLength_));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            bufferLength_ = 0;
            return false;
        }
        if (n == 0)
            break;
        bufferLength_ += size_t(n);
    }
    return true;
}

bool TFileSource::ReadAt(uint64_t pos, uint8_t* data, size_t count)
{
    // Written as a subtraction because pos + count could wrap. The first test keeps size_ - pos
    // from going below zero.
    if (pos > size_ || count > size_ - pos)
        return false;
    while (count > 0) {
        if (pos < bufferStart_ || pos >= bufferStart_ + bufferLength_) {
            // a read as big as the buffer goes to the caller's memory at once
            if (count >= buffer_.size())
                return ReadDirect(pos, data, count);
            // A file that shrank after Open gives an empty window here. Without this test n would
            // be 0 and the loop would never end.
            if (!Fill(pos) || bufferLength_ == 0)
                return false;
        }
        const size_t at = size_t(pos - bufferStart_);
        // With 6000 bytes buffered from 0, a read of 100 at 5950 copies 50 here and 50 after the
        // next Fill.
        const size_t n = std::min(count, bufferLength_ - at);
        std::memcpy(data, buffer_.data() + at, n);
        data += n;
        pos += n;
        count -= n;
    }
    return true;
}

bool TFileSource::ReadDirect(uint64_t pos, uint8_t* data, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::pread(fd_, data, count, off_t(pos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        pos += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}

bool TMemorySource::ReadAt(uint64_t pos, uint8_t* data, size_t count)
{
    if (pos > bytes_.size() || count > bytes_.size() - pos)
        return false;
    if (count > 0)
        std::memcpy(data, bytes_.data() + pos, count);
    return true;
}
