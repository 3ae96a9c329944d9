// The spool files and the private spool directory.
#include "slips/spool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>

#include "slips/printer_port.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

// Creates, writes and disposes of the files that hold a print until the spooler sends it.
// CreateSpoolFile checks the directory first, then claims a free name and returns a sink that owns
// the open descriptor; the caller writes through it and settles the file's fate with Finish. The
// set of paths here ties the parts together: a path enters on creation, leaves when its sink
// discards the file, and otherwise stays until RemoveOwnSpoolFiles. Nothing here locks that set.
std::set<std::string>& OwnFiles()
{
    static std::set<std::string> files;
    return files;
}

std::string TwoDigits(int n)
{
    // Keeps the last two decimal digits, zero-padded: 7 gives "07", 123 gives "23".
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

}  // namespace

std::string SpoolDirectory(std::string& error)
{
    std::string dir = Shell().ProgramDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    dir += std::string(SpoolDirectoryName);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        // EEXIST is accepted because another process may make the directory between the two calls;
        // the second lstat then fills st for the checks below.
        if (errno != ENOENT || (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(dir.c_str(), &st) != 0) {
            error = "Non posso creare la directory dello Spooler "_cp + dir + ": " + SystemErrorReason(errno) + ".";
            return {};
        }
    }
    // lstat does not follow a link, so a link in the directory's place fails S_ISDIR even when it
    // points to a directory.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        error = "La directory dello Spooler "_cp + dir + " non è una directory del programma."_cp;
        return {};
    }
    // the print files are the user's own: nobody else reads or replaces them
    if ((st.st_mode & 0077) != 0 && ::chmod(dir.c_str(), 0700) != 0) {
        error = "Non posso riservare la directory dello Spooler "_cp + dir + ": " + SystemErrorReason(errno) + ".";
        return {};
    }
    return dir + "/";
}

std::string MakeSpoolFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TwoDigits(local.tm_hour) + TwoDigits(local.tm_min) + TwoDigits(local.tm_sec);
}

std::unique_ptr<TSpoolFileSink> CreateSpoolFile(TGame game, std::string& error)
{
    const std::string dir = SpoolDirectory(error);
    if (dir.empty()) return nullptr;
    const std::string stem = dir + MakeSpoolFileName();
    const std::string extension = ".@@" + std::to_string(GameNumber(game));
    // The serial separates prints begun in the same second: if 10351200.@@1 exists, 10351201.@@1
    // is tried next, up to serial 99.
    for (int serial = 0; serial < 100; ++serial) {
        const std::string path = stem + TwoDigits(serial) + extension;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::unique_ptr<TSpoolFileSink> sink(new TSpoolFileSink());
            sink->fd_ = fd;
            sink->path_ = path;
            OwnFiles().insert(path);
            return sink;
        }
        if (errno != EEXIST) {
            error = "Non posso creare il file dello Spooler "_cp + path + ": " + SystemErrorReason(errno) + ".";
            return nullptr;
        }
    }
    error = "Non posso creare un altro file dello Spooler in "_cp + dir + ": troppe stampe in questo secondo."_cp;
    return nullptr;
}

TSpoolFileSink::~TSpoolFileSink()
{
    if (!finished_) Finish(false);
}

bool TSpoolFileSink::Write(const uint8_t* data, size_t count)
{
    // The first failure is final: later writes are refused, so no bytes can follow a gap.
    if (fd_ < 0 || !failure_.empty()) return false;
    while (count > 0) {
        const ssize_t n = ::write(fd_, data, count);
        if (n < 0 && errno == EINTR) continue;
        // A zero return sets no errno, hence EIO stands in as the reason.
        if (n <= 0) {
            failure_ = "Errore scrivendo il file dello Spooler "_cp + path_ + ": " + SystemErrorReason(n < 0 ? errno : EIO) + ".";
            return false;
        }
        data += n;
        count -= size_t(n);
        written_ += uint64_t(n);
    }
    return true;
}

bool TSpoolFileSink::Finish(bool keep)
{
    if (finished_) return keep && failure_.empty();
    finished_ = true;
    // Some write errors surface only at close, so a failure here also makes the file be discarded
    // despite keep.
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR && failure_.empty())
        failure_ = "Errore scrivendo il file dello Spooler "_cp + path_ + ": " + SystemErrorReason(errno) + ".";
    fd_ = -1;
    if (keep && failure_.empty()) return true;
    ::unlink(path_.c_str());
    OwnFiles().erase(path_);
    return false;
}

bool IsOwnSpoolFile(const std::string& path)
{
    return OwnFiles().count(path) > 0;
}

int RemoveOwnSpoolFiles()
{
    int removed = 0;
    // A file already gone is not counted, but its path is still forgotten below.
    for (const std::string& path : OwnFiles())
        if (::unlink(path.c_str()) == 0) ++removed;
    OwnFiles().clear();
    return removed;
}
