// The stored bands of the method groups and of the Totip match pairs.
#include "conditions/method_band_records.h"

#include "conditions/short_string.h"

namespace {

// Turns band, group, rank, pair and cell numbers into byte offsets and reads or writes the fields
// in place in the caller's bytes, through the short-text helpers or the word helpers here. Nothing
// is cached, so a getter sees what a setter has just stored. A text or word outside the bytes
// reads as empty or 0 and is not written, but the numbers themselves are not range-checked.
int ReadWord(std::span<const uint8_t> bytes, size_t at)
{
    return at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0;
}

// Only the low 16 bits are kept, so 65537 is stored as 1.
void WriteWord(std::span<uint8_t> bytes, size_t at, int value)
{
    if (at + 2 > bytes.size())
        return;
    bytes[at] = uint8_t(value & 0xFF);
    bytes[at + 1] = uint8_t((value >> 8) & 0xFF);
}

// A cell text is marked when its character at 'at' (from 1) is the check mark.
bool MarkedAt(const std::string& text, size_t at)
{
    // The length test comes first so that a short text counts as unmarked. The cast matters where
    // char is signed: 251 would compare as -5.
    return text.size() >= at && uint8_t(text[at - 1]) == CheckMarkChar;
}

// Chosen returns a reference, which needs a target when the offset falls outside the record.
uint8_t scratch = 0;

}  // namespace

size_t TMethodBandsRecord::CellAt(int band, int group, int rank) const
{
    // The trios fill cells 0..80, the quartet 81..161. Group 1, rank 5 is cell 27 + 4 = 31, in
    // band 2 at 2106 + 31 * 12 = 2478.
    const size_t index = group < 3 ? size_t(group * 27 + rank - 1) : size_t(81 + rank - 1);
    return size_t(band - 1) * BandBytes + index * CellBytes;
}

std::string TMethodBandsRecord::Cell(int band, int group, int rank) const
{
    return ShortTextAt(bytes_, CellAt(band, group, rank), 11);
}

void TMethodBandsRecord::SetCell(int band, int group, int rank, const std::string& text)
{
    SetShortTextAt(bytes_, CellAt(band, group, rank), 11, text);
}

bool TMethodBandsRecord::CellMarked(int band, int group, int rank) const
{
    return MarkedAt(Cell(band, group, rank), 10);
}

uint8_t& TMethodBandsRecord::Chosen(int band, int group, int rank)
{
    const size_t index = group < 3 ? size_t(group * 27 + rank - 1) : size_t(81 + rank - 1);
    // The flags follow the band's 162 texts in the same order, so the index must stay equal to
    // that of CellAt.
    const size_t at = size_t(band - 1) * BandBytes + 162 * CellBytes + index;
    return at < bytes_.size() ? bytes_[at] : scratch;
}

std::span<uint8_t> TMethodBandsRecord::BandRecord(int band)
{
    const size_t at = BandRecordsAt + size_t(band - 1) * BandRecordBytes;
    return at + BandRecordBytes <= bytes_.size() ? bytes_.subspan(at, BandRecordBytes) : std::span<uint8_t>{};
}

std::string TMethodBandsRecord::Presences(int band) const
{
    return ShortTextAt(bytes_, BandRecordsAt + size_t(band - 1) * BandRecordBytes, 5);
}

std::string TMethodBandsRecord::Levels(int band) const
{
    return ShortTextAt(bytes_, BandRecordsAt + size_t(band - 1) * BandRecordBytes + 6, 5);
}

int TMethodBandsRecord::BandCount() const
{
    return ReadWord(bytes_, BandCountAt);
}

void TMethodBandsRecord::SetBandCount(int count)
{
    WriteWord(bytes_, BandCountAt, count);
}

size_t TMatchPairBandsRecord::CellAt(int band, int pair, int cell) const
{
    return size_t(band - 1) * BandBytes + size_t((pair - 1) * 9 + cell - 1) * CellBytes;
}

std::string TMatchPairBandsRecord::Cell(int band, int pair, int cell) const
{
    return ShortTextAt(bytes_, CellAt(band, pair, cell), 6);
}

void TMatchPairBandsRecord::SetCell(int band, int pair, int cell, const std::string& text)
{
    SetShortTextAt(bytes_, CellAt(band, pair, cell), 6, text);
}

bool TMatchPairBandsRecord::CellMarked(int band, int pair, int cell) const
{
    return MarkedAt(Cell(band, pair, cell), 5);
}

uint8_t& TMatchPairBandsRecord::Chosen(int band, int pair, int cell)
{
    // The texts take 54 * 7 = 378 bytes, so pair 6, cell 9 of band 1 is byte 378 + 53 = 431, the
    // band's last.
    const size_t at = size_t(band - 1) * BandBytes + 54 * CellBytes + size_t((pair - 1) * 9 + cell - 1);
    return at < bytes_.size() ? bytes_[at] : scratch;
}

std::span<uint8_t> TMatchPairBandsRecord::BandRecord(int band)
{
    const size_t at = BandRecordsAt + size_t(band - 1) * BandRecordBytes;
    return at + BandRecordBytes <= bytes_.size() ? bytes_.subspan(at, BandRecordBytes) : std::span<uint8_t>{};
}

std::string TMatchPairBandsRecord::Presences(int band) const
{
    return ShortTextAt(bytes_, BandRecordsAt + size_t(band - 1) * BandRecordBytes, 7);
}

std::string TMatchPairBandsRecord::Levels(int band) const
{
    return ShortTextAt(bytes_, BandRecordsAt + size_t(band - 1) * BandRecordBytes + 8, 7);
}

int TMatchPairBandsRecord::BandCount() const
{
    return ReadWord(bytes_, BandCountAt);
}

void TMatchPairBandsRecord::SetBandCount(int count)
{
    WriteWord(bytes_, BandCountAt, count);
}

std::string MatchPairCellText(int cell, bool marked)
{
    static const char* const signs = "1X2";
    std::string text = " ";
    // The cell must be 1..9. Cell 6 gives 5 / 3 = 1 and 5 % 3 = 2, the signs X and 2.
    text += signs[(cell - 1) / 3];
    text += signs[(cell - 1) % 3];
    text += "   ";
    // Index 4 is character 5, the one CellMarked tests.
    if (marked)
        text[4] = char(CheckMarkChar);
    return text;
}
