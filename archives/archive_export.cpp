// The archive's column file.
#include "archives/archive_export.h"

#include <array>
#include <vector>

#include "archives/archive_records.h"
#include "core/column_file.h"
#include "core/game_tables.h"
#include "core/number_sets.h"
#include "core/tris_tickets.h"
#include "tv/buf_stream.h"

namespace {

// One column of the result, or nothing when the result makes none.
bool ColumnOfRecord(TGame game, std::span<const uint8_t> rec, std::vector<uint8_t>& out)
{
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        TSeasonArchiveRecord r = DecodeSeasonRecord(rec);
        uint16_t all = uint16_t((1u << GameFacts(game).Positions) - 1);
        if (((r.Words[0] | r.Words[1] | r.Words[2]) & all) != all) return false;
        uint8_t bytes[ColumnRecordSize1X2];
        EncodeColumn1X2(r.Words, bytes);
        out.insert(out.end(), bytes, bytes + sizeof bytes);
        return true;
    }
    case TGame::Totogol: {
        TSeasonArchiveRecord r = DecodeSeasonRecord(rec);
        uint8_t bytes[ColumnRecordSizeTotogol];
        EncodeColumn1X2(r.Words, bytes);
        out.insert(out.end(), bytes, bytes + sizeof bytes);
        return true;
    }
    case TGame::Enalotto: {
        TDrawArchiveRecord r = DecodeDrawRecord(rec, 7);
        NumberSetWords words{};
        for (size_t i = 0; i < 7; ++i) AddNumberToSet(words, r.Numbers[i]);
        std::array<uint8_t, NumberSetRecordSize> bytes;
        WriteNumberSetRecord(words, bytes);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
    case TGame::Tris: {
        TTrisArchiveRecord r = DecodeTrisRecord(rec);
        THorseList list;
        for (size_t i = 0; i < 3; ++i) list.Entries[i] = r.Horses[i];
        std::array<uint8_t, TrisTicketRecordSize> bytes;
        WriteTrisTicketRecord(HorseTripleToBits(list), bytes);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
    default: return false;
    }
}

}  // namespace

std::string ArchiveColumnFileName(TGame game)
{
    return IsGame(game) ? std::string(GameFacts(game).DirName) + ".SCH" : std::string();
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

bool ExportArchiveToColumnFile(TGame game, TStream& archive, const std::string& path)
{
    size_t recordSize = ArchiveRecordSize(game);
    if (game == TGame::Lotto || recordSize == 0) return false;
    archive.Seek(0);
    int32_t size = archive.GetSize();
    if (archive.Status != stOk || size < 0) return false;
    size_t count = size_t(size) / recordSize;
    std::vector<uint8_t> columns;
    uint32_t written = 0;
    std::vector<uint8_t> rec(recordSize);
    for (size_t i = 0; i < count; ++i) {
        archive.Read(rec.data(), rec.size());
        if (archive.Status != stOk) return false;
        if (ColumnOfRecord(game, rec, columns)) ++written;
    }
    uint8_t trailer[ColumnFileTrailerSize];
    EncodeTrailer({written, ArchiveColumnFilePositions(game)}, trailer);
    columns.insert(columns.end(), trailer, trailer + sizeof trailer);

    TBufStream out(path, stCreateSafe, 1024);
    out.Write(columns.data(), columns.size());
    return out.Commit();
}
