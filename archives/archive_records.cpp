// Archive records to and from their bytes.
#include "archives/archive_records.h"

#include <algorithm>

#include "core/game_tables.h"

namespace {

uint16_t Word(std::span<const uint8_t> in, size_t at)
{
    return uint16_t(in[at] | (in[at + 1] << 8));
}

void PutWord(std::span<uint8_t> out, size_t at, uint16_t w)
{
    out[at] = uint8_t(w & 0xFF);
    out[at + 1] = uint8_t(w >> 8);
}

}  // namespace

size_t ArchiveRecordSize(TGame game)
{
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
    case TGame::Totogol: return SeasonArchiveRecordSize;
    case TGame::Tris: return TrisArchiveRecordSize;
    case TGame::Enalotto: return EnalottoArchiveRecordSize;
    case TGame::Lotto: return LottoArchiveRecordSize;
    default: return 0;
    }
}

size_t DrawArchiveNumbers(TGame game)
{
    return game == TGame::Lotto ? 50 : game == TGame::Enalotto ? 7 : 0;
}

TSeasonArchiveRecord DecodeSeasonRecord(std::span<const uint8_t> in)
{
    TSeasonArchiveRecord r;
    r.Season = in[0];
    r.Contest = in[1];
    for (size_t i = 0; i < 3; ++i) r.Words[i] = Word(in, 2 + 2 * i);
    return r;
}

void EncodeSeasonRecord(const TSeasonArchiveRecord& r, std::span<uint8_t> out)
{
    out[0] = r.Season;
    out[1] = r.Contest;
    for (size_t i = 0; i < 3; ++i) PutWord(out, 2 + 2 * i, r.Words[i]);
}

TTrisArchiveRecord DecodeTrisRecord(std::span<const uint8_t> in)
{
    TTrisArchiveRecord r;
    r.Contest = Word(in, 0);
    for (size_t i = 0; i < 3; ++i) r.Horses[i] = in[2 + i];
    r.RaceType = in[5];
    r.PayoutThousands = Word(in, 6);
    return r;
}

void EncodeTrisRecord(const TTrisArchiveRecord& r, std::span<uint8_t> out)
{
    PutWord(out, 0, r.Contest);
    for (size_t i = 0; i < 3; ++i) out[2 + i] = r.Horses[i];
    out[5] = r.RaceType;
    PutWord(out, 6, r.PayoutThousands);
}

TDrawArchiveRecord DecodeDrawRecord(std::span<const uint8_t> in, size_t numbers)
{
    TDrawArchiveRecord r;
    r.Day = in[0];
    r.Month = in[1];
    r.Year = Word(in, 2);
    r.DrawNumber = Word(in, 4);
    r.DrawNumberInYear = Word(in, 6);
    numbers = std::min(numbers, r.Numbers.size());
    for (size_t i = 0; i < numbers; ++i) r.Numbers[i] = in[DrawArchiveHeadSize + i];
    return r;
}

void EncodeDrawRecord(const TDrawArchiveRecord& r, size_t numbers, std::span<uint8_t> out)
{
    out[0] = r.Day;
    out[1] = r.Month;
    PutWord(out, 2, r.Year);
    PutWord(out, 4, r.DrawNumber);
    PutWord(out, 6, r.DrawNumberInYear);
    numbers = std::min(numbers, r.Numbers.size());
    for (size_t i = 0; i < numbers; ++i) out[DrawArchiveHeadSize + i] = r.Numbers[i];
}
