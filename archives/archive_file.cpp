// The archive file in memory and its safe save.
#include "archives/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/game_tables.h"
#include "tv/dos_path.h"
#include "ui/shell_state.h"

// Keeps an archive as one run of bytes cut into records of equal size, so record i starts at i
// times the size. The typed Put methods encode into a buffer and pass it to Put, and the typed
// readers decode what Record gives. LoadArchive fills the run through Assign, and changes stay in
// memory until SaveArchive writes the run out. Record does not test its index: the caller keeps it
// below Count().
std::span<const uint8_t> TArchive::Record(size_t i) const
{
    const size_t size = RecordSize();
    return std::span<const uint8_t>(bytes_).subspan(i * size, size);
}

void TArchive::Put(size_t i, std::span<const uint8_t> record)
{
    const size_t size = RecordSize();
    // A change that does not fit is dropped without a word: no game, a record of another length,
    // or an index that would leave a gap after the last record.
    if (size == 0 || record.size() != size || i > Count()) return;
    if (i == Count())
        bytes_.insert(bytes_.end(), record.begin(), record.end());
    else
        std::copy(record.begin(), record.end(), bytes_.begin() + ptrdiff_t(i * size));
}

void TArchive::PutSeason(size_t i, const TSeasonArchiveRecord& r)
{
    // Season and Tris records are both 8 bytes long, so the length test in Put cannot tell them
    // apart: the caller must match the record to the game.
    std::vector<uint8_t> bytes(SeasonArchiveRecordSize);
    EncodeSeasonRecord(r, bytes);
    Put(i, bytes);
}

void TArchive::PutTris(size_t i, const TTrisArchiveRecord& r)
{
    std::vector<uint8_t> bytes(TrisArchiveRecordSize);
    EncodeTrisRecord(r, bytes);
    Put(i, bytes);
}

void TArchive::PutDraw(size_t i, const TDrawArchiveRecord& r)
{
    // The size follows the game: 8 head bytes and 50 numbers make 58 for Lotto, 8 and 7 make 15
    // for Enalotto.
    std::vector<uint8_t> bytes(RecordSize());
    EncodeDrawRecord(r, DrawArchiveNumbers(game_), bytes);
    Put(i, bytes);
}

void TArchive::Remove(size_t i)
{
    const size_t size = RecordSize();
    // Without a game Count() is 0, so this also stops a removal with a record size of 0.
    if (i >= Count()) return;
    bytes_.erase(bytes_.begin() + ptrdiff_t(i * size), bytes_.begin() + ptrdiff_t((i + 1) * size));
}

void TArchive::Assign(std::vector<uint8_t> bytes)
{
    const size_t size = RecordSize();
    // Noted before the cut below, which would hide it: 27 bytes of 8-byte records are torn, and 24
    // are kept as three records.
    torn_ = size != 0 && bytes.size() % size != 0;
    if (size != 0) bytes.resize(bytes.size() / size * size);
    bytes_ = std::move(bytes);
}

std::string ArchivePath(TGame game)
{
    return FindCaseInsensitive(Shell().ProgramDir + ArchiveFileName(game));
}

TArchiveLoad LoadArchive(const std::string& path, TGame game, TArchive& archive)
{
    // Emptied first, so after a failed load the caller holds an empty archive of the right game
    // and not the earlier records.
    archive = TArchive(game);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? TArchiveLoad::Missing : TArchiveLoad::Unreadable;
    struct stat st {};
    // Opening a directory for reading can succeed, so the kind of file is checked on the open
    // descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TArchiveLoad::Unreadable;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A read broken off by a signal is tried again and is no error.
            if (errno == EINTR) continue;
            ::close(fd);
            return TArchiveLoad::Unreadable;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    archive.Assign(std::move(bytes));
    // A torn file counts as loaded too; the caller learns of it from Torn().
    return TArchiveLoad::Loaded;
}

bool SaveArchive(const std::string& path, const TArchive& archive)
{
    std::unique_ptr<TByteSink> sink = ArchiveSinkOpener()(path);
    if (!sink) return false;
    // In pieces, so that a sink that fails part way is met as a disk that fills up would be.
    const std::vector<uint8_t>& bytes = archive.Bytes();
    constexpr size_t piece = 32768;
    for (size_t at = 0; at < bytes.size(); at += piece)
        if (!sink->Write(bytes.data() + at, std::min(piece, bytes.size() - at))) {
            // Finishing with false gives up the new file, so the one at path stays.
            sink->Finish(false);
            return false;
        }
    // An empty archive skips the loop and is still finished, as a file without records.
    return sink->Finish(true);
}

TArchiveSinkOpener& ArchiveSinkOpener()
{
    static TArchiveSinkOpener opener = [](const std::string& path) -> std::unique_ptr<TByteSink> {
        return TFileSink::Create(path);
    };
    return opener;
}
