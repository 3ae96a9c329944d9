// Archive records to and from their bytes.
#include "archives/archive_records.h"

#include <algorithm>

#include "core/century_window.h"
#include "core/game.h"

namespace {

// Translates archive records between their bytes and their structures, with 16-bit words stored
// low byte first whatever the machine. Each Decode function has an Encode twin with the same
// offsets, and the two must change together or saved archives would be read back wrongly. These
// functions do not test the length of the span, so the caller passes a whole record. The rest
// reads meaning out of the words, as signs or Totogol boxes, and handles texts kept inside a
// record.
uint16_t Word(std::span<const uint8_t> in, size_t at)
{
    // The bytes 34 12 (hexadecimal) give 0x1234.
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
    // The 0 for other games makes the draw functions handle the head only.
    return game == TGame::Lotto ? 50 : game == TGame::Enalotto ? 7 : 0;
}

TSeasonArchiveRecord DecodeSeasonRecord(std::span<const uint8_t> in)
{
    TSeasonArchiveRecord r;
    r.Season = in[0];
    r.Contest = in[1];
    // The three words lie at bytes 2, 4 and 6, which fills the 8-byte record.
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
    // One byte per horse at 2 to 4, then the race type at 5 and the payout word at 6.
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
    r.DrawOfYear = Word(in, 6);
    // Capped to the array, so too large a count cannot reach past Numbers.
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
    PutWord(out, 6, r.DrawOfYear);
    numbers = std::min(numbers, r.Numbers.size());
    for (size_t i = 0; i < numbers; ++i) out[DrawArchiveHeadSize + i] = r.Numbers[i];
}

int SeasonYear(const TSeasonArchiveRecord& r)
{
    return YearOfTwoDigits(r.Season);
}

bool SignResultComplete(TGame game, const TSeasonArchiveRecord& r)
{
    // One bit per position: 13 positions give 0x1FFF, 12 give 0x0FFF.
    const uint16_t all = uint16_t((1u << GameFacts(game).Positions) - 1);
    // The three words are joined, so a position passes with a bit in any of them, and bits above
    // the last position do not count.
    return ((r.Words[0] | r.Words[1] | r.Words[2]) & all) == all;
}

std::vector<uint8_t> TotogolBoxes(const TSeasonArchiveRecord& r)
{
    std::vector<uint8_t> boxes;
    for (int b = 1; b <= 32; ++b) {
        // Fifteen boxes go to each of the first two words and the last two to the third, leaving
        // bit 15 unused: box 17 is word 1, bit 1, and box 31 is word 2, bit 0. The list comes out
        // in rising order.
        const int word = b <= 15 ? 0 : b <= 30 ? 1 : 2;
        const int bit = b <= 15 ? b - 1 : b <= 30 ? b - 16 : b - 31;
        if (r.Words[size_t(word)] & (1u << bit)) boxes.push_back(uint8_t(b));
    }
    return boxes;
}

// The reverse of TotogolBoxes. A box given twice sets the same bit again, and one outside 1 to 32
// is ignored: 32 alone gives 0, 0 and 2.
std::array<uint16_t, 3> TotogolBoxWords(std::span<const uint8_t> boxes)
{
    std::array<uint16_t, 3> w{};
    for (uint8_t b : boxes) {
        if (b >= 1 && b <= 15) w[0] |= uint16_t(1u << (b - 1));
        else if (b >= 16 && b <= 30) w[1] |= uint16_t(1u << (b - 16));
        else if (b >= 31 && b <= 32) w[2] |= uint16_t(1u << (b - 31));
    }
    return w;
}

std::string RecordText(std::span<const uint8_t> record, size_t offset, size_t n)
{
    // The field is a length byte and n bytes of text; it must fit in the record whole, however
    // short the text is.
    if (offset + 1 + n > record.size()) return {};
    // A length byte above n is cut to n, so the text cannot run into the next field.
    const size_t len = std::min<size_t>(record[offset], n);
    return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), len);
}

void SetRecordText(std::span<uint8_t> record, size_t offset, size_t n, std::string_view text)
{
    if (offset + 1 + n > record.size()) return;
    const size_t len = std::min(text.size(), n);
    // The length has a single byte, so n must not exceed 255.
    record[offset] = uint8_t(len);
    // The rest of the field is zeroed, so nothing of a longer earlier text remains in the record.
    for (size_t i = 0; i < n; ++i) record[offset + 1 + i] = i < len ? uint8_t(text[i]) : 0;
}
