// A game's results archive (<STEM>.CON in the data directory) as one unit: the whole file read into
// memory, its records by index, changes made in memory, and the file saved as a new file that is
// renamed over the old one, so that an interrupted save (a full disk, a crash, a kill) leaves the
// old archive whole. Every command, study and check reads the archives through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "archives/archive_records.h"
#include "core/byte_sink.h"
#include "core/game.h"

class TArchive {
public:
    TArchive() = default;
    explicit TArchive(TGame game) : game_(game) {}

    TGame Game() const { return game_; }
    // 8 (Totocalcio, Totip, Totogol, Tris), 15 (Enalotto) or 58 (Lotto); 0 for no game.
    size_t RecordSize() const { return ArchiveRecordSize(game_); }
    size_t Count() const { return RecordSize() ? bytes_.size() / RecordSize() : 0; }
    bool Empty() const { return Count() == 0; }
    // The bytes of record i (0 the oldest), i < Count().
    std::span<const uint8_t> Record(size_t i) const;
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // The file ended inside a record: the whole records are here, the bytes after them are not.
    bool Torn() const { return torn_; }

    TSeasonArchiveRecord Season(size_t i) const { return DecodeSeasonRecord(Record(i)); }
    TTrisArchiveRecord Tris(size_t i) const { return DecodeTrisRecord(Record(i)); }
    TDrawArchiveRecord Draw(size_t i) const { return DecodeDrawRecord(Record(i), DrawArchiveNumbers(game_)); }

    // Record i rewritten; i == Count() appends.
    void Put(size_t i, std::span<const uint8_t> record);
    void PutSeason(size_t i, const TSeasonArchiveRecord& r);
    void PutTris(size_t i, const TTrisArchiveRecord& r);
    void PutDraw(size_t i, const TDrawArchiveRecord& r);
    // Record i taken out; the later ones move up by one.
    void Remove(size_t i);

    // The bytes of a file of the game: whole records kept, a torn tail noted.
    void Assign(std::vector<uint8_t> bytes);

private:
    TGame game_ = TGame::None;
    std::vector<uint8_t> bytes_;
    bool torn_ = false;
};

// The game's archive file: the data directory and ArchiveFileName ("TOTOCALC.CON", ...), found
// without regard to case.
std::string ArchivePath(TGame game);

enum class TArchiveLoad { Loaded, Missing, Unreadable };
// Missing: no such file; Unreadable: it is there but cannot be read (nor is it a plain file).
TArchiveLoad LoadArchive(const std::string& path, TGame game, TArchive& archive);

// Writes the archive's records as a new file in place of path, through ArchiveSinkOpener; true when
// the new file is in place. On false the file at path is as it was.
bool SaveArchive(const std::string& path, const TArchive& archive);

// Opens the sink of a new archive file: a TFileSink (a temporary file renamed over path when it is
// finished) in the program; tests put sinks that fail. Null when nothing can be created.
using TArchiveSinkOpener = std::function<std::unique_ptr<TByteSink>(const std::string& path)>;
TArchiveSinkOpener& ArchiveSinkOpener();
