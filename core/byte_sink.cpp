// The sinks of files on disk and of memory.
#include "core/byte_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

// Gathers output so that it ends up either complete under its final name or discarded. For a file,
// Create opens a temporary file beside the target, the writes fill it in sequence or at offsets,
// and Finish syncs, closes and renames it. The memory sink follows the same calls on a vector and
// can stop at a set limit. A file sink destroyed before Finish drops its temporary file.
TFileSink::~TFileSink()
{
    if (!finished_)
        Finish(false);
}

std::unique_ptr<TFileSink> TFileSink::Create(const std::string& path, bool syncOnFinish)
{
    // Shared by the sinks of the process, so two of them open on one path get different temporary
    // names; the process id separates processes.
    static std::atomic<unsigned> serial{0};
    const size_t slash = path.rfind('/');
    // The temporary file must share the target's directory because rename cannot cross file
    // systems.
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::unique_ptr<TFileSink> sink(new TFileSink());
    sink->path_ = path;
    sink->sync_ = syncOnFinish;
    struct stat st {};
    sink->replaces_ = ::stat(path.c_str(), &st) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = dir + "/." + base + "." + std::to_string(::getpid()) + "." +
                           std::to_string(serial.fetch_add(1)) + ".tmp";
        // O_EXCL refuses a name already in use instead of overwriting that file; the loop then
        // tries the next serial, while another error ends it.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            sink->fd_ = fd;
            sink->tempPath_ = std::move(temp);
            return sink;
        }
        if (errno != EEXIST)
            break;
    }
    // Nothing was opened, so this keeps the destructor from calling Finish.
    sink->finished_ = true;
    return nullptr;
}

bool TFileSink::Write(const uint8_t* data, size_t count)
{
    if (fd_ < 0)
        return false;
    // write may take only part of the data: of 10000 bytes with 4096 taken, the next round offers
    // the other 5904.
    while (count > 0) {
        const ssize_t n = ::write(fd_, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        count -= size_t(n);
        written_ += uint64_t(n);
    }
    return true;
}

bool TByteSink::WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces)
{
    for (std::span<const uint8_t> piece : pieces) {
        if (!WriteAt(offset, piece.data(), piece.size()))
            return false;
        offset += piece.size();
    }
    return true;
}

void TFileSink::Reached(uint64_t end)
{
    uint64_t farthest = written_.load(std::memory_order_relaxed);
    // Raises the mark but never lowers it. A failed exchange reloads farthest, so a thread ending
    // at 200 stops once another has recorded 300.
    while (farthest < end && !written_.compare_exchange_weak(farthest, end, std::memory_order_acq_rel)) {
    }
}

bool TFileSink::WriteAt(uint64_t offset, const uint8_t* data, size_t count)
{
    const std::span<const uint8_t> piece(data, count);
    return WritePiecesAt(offset, std::span(&piece, 1));
}

bool TFileSink::WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces)
{
    if (fd_ < 0)
        return false;
    // pwritev takes at most IOV_MAX pieces a call and may write less than asked.
    std::array<iovec, 64> vectors;
    size_t next = 0, done = 0;  // the first piece not yet whole, and its bytes written
    while (next < pieces.size()) {
        size_t count = 0;
        for (size_t p = next; p < pieces.size() && count < vectors.size(); ++p) {
            const size_t skip = p == next ? done : 0;
            // Empty pieces take no slot, so a count of 0 below means that no bytes are left.
            if (pieces[p].size() > skip)
                vectors[count++] = {const_cast<uint8_t*>(pieces[p].data()) + skip, pieces[p].size() - skip};
        }
        if (count == 0)
            break;
        const ssize_t n = ::pwritev(fd_, vectors.data(), int(count), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        offset += uint64_t(n);
        Reached(offset);
        // Spreads the n bytes over the pieces; the second condition also steps over empty ones
        // once left is 0. Pieces of 5, 0 and 8 bytes with n = 7 end at next = 2, done = 2.
        for (size_t left = size_t(n); left > 0 || (next < pieces.size() && done == pieces[next].size());) {
            const size_t rest = pieces[next].size() - done;
            const size_t take = std::min(rest, left);
            done += take;
            left -= take;
            if (done == pieces[next].size()) {
                ++next;
                done = 0;
            }
        }
    }
    return true;
}

bool TFileSink::Truncate(uint64_t size)
{
    if (fd_ < 0 || size > written_)
        return false;
    // ftruncate leaves the file position where it was, so without the lseek the next Write would
    // leave a gap of zeros.
    if (::ftruncate(fd_, off_t(size)) != 0 || ::lseek(fd_, off_t(size), SEEK_SET) < 0)
        return false;
    written_ = size;
    return true;
}

bool TFileSink::Finish(bool keep)
{
    if (finished_)
        return false;
    finished_ = true;
    bool ok = fd_ >= 0;
    // Synced before the rename, so that the final name does not come to stand for data still
    // unwritten after a crash.
    if (ok && keep && sync_)
        ok = ::fsync(fd_) == 0;
    // close can report a late write error; the temporary file is then removed instead of renamed.
    if (fd_ >= 0 && ::close(fd_) != 0)
        ok = false;
    fd_ = -1;
    if (keep && ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0)
        return true;
    ::unlink(tempPath_.c_str());
    return false;
}

bool TMemorySink::Write(const uint8_t* data, size_t count)
{
    if (finished_)
        return false;
    // With a limit of 100 and 90 bytes held, a write of 20 stores 10 and answers false.
    if (bytes_.size() + count > failAfter_) {
        const size_t room = failAfter_ > bytes_.size() ? size_t(failAfter_ - bytes_.size()) : 0;
        bytes_.insert(bytes_.end(), data, data + room);
        return false;
    }
    bytes_.insert(bytes_.end(), data, data + count);
    return true;
}

bool TMemorySink::WriteAt(uint64_t offset, const uint8_t* data, size_t count)
{
    // Growing the vector can move its memory, so the copy of another thread must not run
    // meanwhile.
    std::lock_guard lock(placing_);
    if (finished_)
        return false;
    // As a full disk: what fits below the limit arrives.
    const uint64_t room = failAfter_ > offset ? failAfter_ - offset : 0;
    const size_t arriving = size_t(std::min<uint64_t>(count, room));
    if (arriving > 0) {
        // A write beyond the end fills the gap before it with zeros.
        if (offset + arriving > bytes_.size())
            bytes_.resize(size_t(offset + arriving));
        std::copy(data, data + arriving, bytes_.begin() + ptrdiff_t(offset));
    }
    return arriving == count;
}

bool TMemorySink::Truncate(uint64_t size)
{
    if (size > bytes_.size())
        return false;
    bytes_.resize(size_t(size));
    return true;
}

bool TMemorySink::Finish(bool keep)
{
    if (finished_)
        return false;
    finished_ = true;
    kept_ = keep;
    if (!keep)
        bytes_.clear();
    return keep;
}
