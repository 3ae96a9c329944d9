// The unbuffered file stream, its open modes and the safe replacement of a file.
#include "tv/dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "tv/dos_path.h"
#include "tv/temp_files.h"

namespace {

// Reads and writes through a file descriptor while keeping the position and size in its own
// fields, so the descriptor's offset plays no part. The Do methods check the handle, hand the
// transfer to ReadAt, WriteAt or TruncateAt and move pos_ and size_ after it succeeds. In
// stCreateSafe mode the writes go to a temporary file, which Commit renames over the real one and
// the destructor deletes if that has not happened.
std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is sure to outlast a power failure once its directory is synced too. Failures are
// ignored, since the file is already in place by then.
void SyncDirectory(const std::string& dir)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// An existing file passes its permission bits on to its replacement. For a new one umask can be
// read only by setting it, so it is set to 0 and put back at once; a mask of 022 gives 0644.
mode_t NewFileMode(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TDosStream::TDosStream(const std::string& fileName, uint16_t mode)
{
    fileName_ = FindCaseInsensitive(fileName);
    int flags = O_CLOEXEC;
    switch (mode) {
    case stCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case stOpenRead: flags |= O_RDONLY; break;
    case stOpenWrite: flags |= O_WRONLY; break;
    case stOpen: flags |= O_RDWR; break;
    // Adds no flags because mkostemps, called below, opens the file itself.
    case stCreateSafe: break;
    default: Error(stInitError, EINVAL); return;
    }
    if (mode == stCreateSafe) {
        struct stat st;
        // A file cannot be renamed over a directory, so this is refused now and not after
        // everything has been written.
        if (stat(fileName_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            Error(stInitError, EISDIR);
            return;
        }
        // the name tells whose it is, so that a later start can remove it once its process is gone
        std::string pattern = TempFileTemplate(fileName_);
        // mkostemps overwrites part of the template with the name it picks, so it needs a
        // writable, zero-terminated copy.
        std::vector<char> temp(pattern.begin(), pattern.end());
        temp.push_back('\0');
        handle_ = mkostemps(temp.data(), TempFileSuffixLength, O_CLOEXEC);
        if (handle_ < 0) {
            Error(stInitError, errno);
            return;
        }
        tempName_ = temp.data();
        // mkostemps creates the file with mode 0600, which the rename would otherwise carry over
        // to the real name.
        fchmod(handle_, NewFileMode(fileName_));
        return;
    }
    handle_ = open(fileName_.c_str(), flags, 0666);
    if (handle_ < 0) {
        Error(stInitError, errno);
        return;
    }
    struct stat st;
    if (fstat(handle_, &st) != 0 || S_ISDIR(st.st_mode)) {
        Error(stInitError, S_ISDIR(st.st_mode) ? EISDIR : errno);
        close(handle_);
        handle_ = -1;
        return;
    }
    size_ = st.st_size;
}

TDosStream::~TDosStream()
{
    if (handle_ >= 0) close(handle_);
    if (!tempName_.empty()) unlink(tempName_.c_str());
}

bool TDosStream::Commit()
{
    Flush();
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (Status == stOk && handle_ >= 0 && fsync(handle_) != 0) Error(stWriteError, errno);
    if (Status == stOk && !tempName_.empty()) {
        if (rename(tempName_.c_str(), fileName_.c_str()) != 0) {
            Error(stWriteError, errno);
        } else {
            // Keeps the destructor from unlinking the old temporary name and a second Commit from
            // renaming again.
            tempName_.clear();
            SyncDirectory(DirectoryOf(fileName_));
        }
    }
    return Status == stOk;
}

bool TDosStream::ReadAt(int64_t pos, void* buf, size_t count)
{
    auto* p = static_cast<char*>(buf);
    while (count > 0) {
        ssize_t n = pread(handle_, p, count, pos);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early; it is reported with error number 0, as errno says
        // nothing then.
        if (n <= 0) {
            Error(stReadError, n < 0 ? errno : 0);
            return false;
        }
        p += n;
        pos += n;
        count -= size_t(n);
    }
    return true;
}

bool TDosStream::WriteAt(int64_t pos, const void* buf, size_t count)
{
    // Tested before the first byte goes out, so a write crossing the limit changes nothing.
    if (pos + int64_t(count) > MaxSize) {
        Error(stWriteError, EFBIG);
        return false;
    }
    auto* p = static_cast<const char*>(buf);
    while (count > 0) {
        ssize_t n = pwrite(handle_, p, count, pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Error(stWriteError, n < 0 ? errno : 0);
            return false;
        }
        p += n;
        pos += n;
        count -= size_t(n);
    }
    return true;
}

bool TDosStream::TruncateAt(int64_t pos)
{
    if (ftruncate(handle_, pos) != 0) {
        Error(stError, errno);
        return false;
    }
    return true;
}

bool TDosStream::DoRead(void* buf, size_t count)
{
    // A read is all or nothing: at position 8 of a 10-byte file a request for 4 fails and the
    // position stays at 8.
    if (handle_ < 0 || pos_ + int64_t(count) > size_) return false;
    if (!ReadAt(pos_, buf, count)) return false;
    pos_ += int64_t(count);
    return true;
}

bool TDosStream::DoWrite(const void* buf, size_t count)
{
    if (handle_ < 0 || !WriteAt(pos_, buf, count)) return false;
    pos_ += int64_t(count);
    // Overwriting inside the file keeps the size; 4 bytes written at position 8 of 10 raise it to
    // 12.
    size_ = std::max(size_, pos_);
    return true;
}

bool TDosStream::DoSeek(int32_t pos)
{
    if (handle_ < 0) return false;
    // A position past the end is accepted: a read there fails, and a write leaves a gap that reads
    // as zeros.
    pos_ = pos;
    return true;
}

int32_t TDosStream::DoGetPos()
{
    return int32_t(pos_);
}

int32_t TDosStream::DoGetSize()
{
    return int32_t(size_);
}

bool TDosStream::DoTruncate()
{
    if (handle_ < 0 || !TruncateAt(pos_)) return false;
    // ftruncate also lengthens a file when the position lies past its end, and size_ follows
    // either way.
    size_ = pos_;
    return true;
}
