// The archive's column file.
#include "archives/archive_export.h"

#include <array>
#include <vector>

#include "core/column_file.h"
#include "core/number_sets.h"
#include "core/tris_tickets.h"
#include "tv/dos_path.h"
#include "tv/dos_stream.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

namespace {

// One column of the result, or nothing when the result makes none.
bool ColumnOfRecord(const TArchive& archive, size_t i, std::string& out)
{
    // The string serves as a byte buffer: the length is given with the bytes, so zero bytes inside
    // a column are kept.
    auto add = [&out](const uint8_t* bytes, size_t n) { out.append(reinterpret_cast<const char*>(bytes), n); };
    switch (archive.Game()) {
    case TGame::Totocalcio:
    case TGame::Totip:
    case TGame::Totogol: {
        const TSeasonArchiveRecord r = archive.Season(i);
        // Totogol skips the test because its words hold boxes and not one sign per position. An
        // incomplete result leaves before anything is added, so the buffer stays as it was.
        if (archive.Game() != TGame::Totogol && !SignResultComplete(archive.Game(), r)) return false;
        uint8_t bytes[ColumnRecordSize1X2];
        EncodeColumn1X2(r.Words, bytes);
        add(bytes, sizeof bytes);
        return true;
    }
    case TGame::Enalotto: {
        const TDrawArchiveRecord r = archive.Draw(i);
        NumberSetWords words{};
        // Stopping before the jolly's index keeps it out of the set, which holds the six winning
        // numbers only.
        for (size_t n = 0; n < EnalottoJollyIndex; ++n) AddNumberToSet(words, r.Numbers[n]);
        std::array<uint8_t, NumberSetRecordSize> bytes;
        WriteNumberSetRecord(words, bytes);
        add(bytes.data(), bytes.size());
        return true;
    }
    case TGame::Tris: {
        const TTrisArchiveRecord r = archive.Tris(i);
        THorseList list;
        // The horses go in as the record has them, first to third, before the triple is turned
        // into ticket bits.
        for (size_t n = 0; n < 3; ++n) list.Entries[n] = r.Horses[n];
        std::array<uint8_t, TrisTicketRecordSize> bytes;
        WriteTrisTicketRecord(HorseTripleToBits(list), bytes);
        add(bytes.data(), bytes.size());
        return true;
    }
    default: return false;
    }
}

}  // namespace

std::string ArchiveColumnFileName(TGame game)
{
    // IsGame comes first, so the facts are not looked up for a value that is no game.
    return IsGame(game) && game != TGame::Lotto ? std::string(GameFacts(game).DirName) + ".SCH" : std::string();
}

uint16_t ArchiveColumnFilePositions(TGame game)
{
    switch (game) {
    case TGame::Totocalcio: return 13;
    case TGame::Totip: return 12;
    case TGame::Enalotto: return 6;
    case TGame::Totogol: return 15;
    case TGame::Tris: return 3;
    default: return 0;
    }
}

// Runs from the oldest record to the newest and closes with the trailer. An archive without
// records gives the trailer alone, with a count of 0.
std::string ArchiveColumnFileBytes(const TArchive& archive)
{
    std::string bytes;
    // Counted apart from archive.Count(), since incomplete results are left out: ten Totocalcio
    // results with two incomplete ones give eight columns, and the trailer must say 8.
    uint32_t written = 0;
    for (size_t i = 0; i < archive.Count(); ++i)
        if (ColumnOfRecord(archive, i, bytes)) ++written;
    uint8_t trailer[ColumnFileTrailerSize];
    EncodeTrailer({written, ArchiveColumnFilePositions(archive.Game())}, trailer);
    bytes.append(reinterpret_cast<const char*>(trailer), sizeof trailer);
    return bytes;
}

bool ExportArchiveToColumnFile(const TArchive& archive, const std::string& path)
{
    if (archive.Game() == TGame::Lotto || !IsGame(archive.Game())) return false;
    // The whole content is built before the stream is opened, and the answer is what Commit
    // returns.
    const std::string bytes = ArchiveColumnFileBytes(archive);
    TDosStream out(path, stCreateSafe);
    out.Write(bytes.data(), bytes.size());
    return out.Commit();
}

std::string ExportArchive(const TArchive& archive)
{
    const TGame game = archive.Game();
    // Lotto has an empty file name, so going on would make a path of the bare directory. The empty
    // answer is the same as for success: it means there is nothing to tell.
    if (game == TGame::Lotto || !IsGame(game)) return {};
    std::string dir = GameColumnsDir(game);
    if (dir.empty()) dir = Shell().ProgramDir;
    const std::string path = FindCaseInsensitive(dir + ArchiveColumnFileName(game));
    if (ExportArchiveToColumnFile(archive, path)) return {};
    return "Non posso scrivere il file colonne " + path + ": contiene ancora i risultati di prima.";
}
