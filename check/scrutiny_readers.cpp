// The scrutiny readers and the Tris hit count.
#include "check/scrutiny_readers.h"

#include <algorithm>
#include <span>

#include "ui/file_dialogs.h"

namespace {

// Records read at once: a block of the 16-byte Tris records stays within 64 KiB.
constexpr size_t BlockRecords = 4096;

// Low byte first, whatever the machine's own byte order: the bytes 34 12 (hex) give 0x1234.
uint16_t Word(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

bool InPlacing(const TTrisTicketRecord& ticket, int placing, int horse)
{
    const TTrisPlacing& p = ticket.Placings[size_t(placing)];
    if (horse >= 1 && horse <= 15)
        return (p.Low >> (horse - 1)) & 1;
    if (horse >= 16 && horse <= 30)
        return (p.High >> (horse - 16)) & 1;
    return false;
}

}  // namespace

void TScrutinyReader::Rewind()
{
    ScrutinyReadState = srMoreRecords;
    ColumnReadPosition = 0;
    file_.Rewind();
    // Lotto and Enalotto records are taken as they lie, whatever bits 7-11 of the trailer hold
    if (file_.Game() == TGame::Lotto || file_.Game() == TGame::Enalotto)
        file_.ColumnFileScrambled = false;
    // Emptying the block makes the next read go to the file. last_ points into the block, so it is
    // dropped too.
    blockAt_ = blockEnd_ = 0;
    last_ = nullptr;
}

// The pointer returned lies in block_ and holds only until a later call refills the block. All
// calls between two Rewinds must pass the same size, since blockAt_ advances by it through a block
// cut for the first.
const uint8_t* TScrutinyReader::NextRecord(size_t size)
{
    if (blockAt_ >= blockEnd_) {
        // Only whole records inside the column data are read. With 30000 bytes left and size 6
        // there are 5000, so this block takes 4096 and the next one 904. The lower bound of 1 only
        // keeps the block from being empty; whole == 0 is refused below.
        const int64_t left = int64_t(file_.ColumnDataEnd) - int64_t(file_.Position());
        const size_t whole = left > 0 ? size_t(left) / size : 0;
        const size_t count = std::clamp<size_t>(whole, 1, BlockRecords);
        block_.resize(count * size);
        // A record that the column data does not hold whole is a read past the records' end.
        if (whole == 0 || !file_.ReadColumnRecords(block_.data(), size, count)) {
            // The work area and last_ still hold the record before, so a caller must look at the
            // state before it uses them.
            ScrutinyReadState = srReadFailed;
            if (FileDialogs().Error)
                FileDialogs().Error(ColumnReadErrorMessage());
            return nullptr;
        }
        blockAt_ = 0;
        blockEnd_ = count * size;
    }
    const uint8_t* record = block_.data() + blockAt_;
    blockAt_ += size;
    ColumnReadPosition += uint32_t(size);
    // The state comes with the record it describes: srLastRecord means use this one, then stop.
    // With 12 bytes of 6-byte records, position 6 gives srMoreRecords and position 12 gives
    // srLastRecord.
    ScrutinyReadState = int64_t(ColumnReadPosition) == int64_t(file_.ColumnDataEnd) ? srLastRecord : srMoreRecords;
    last_ = record;
    return record;
}

void TScrutinyReader::ReadScrutinyColumn1X2()
{
    const uint8_t* r = NextRecord(6);
    if (!r)
        return;
    work_.WorkColumnMasks = {Word(r), Word(r + 2), Word(r + 4)};
    work_.WorkPositionBytes = UnpackSignPlanes(work_.WorkColumnMasks);
}

void TScrutinyReader::ReadScrutinyColumnTotogol()
{
    const uint8_t* r = NextRecord(6);
    if (!r)
        return;
    const SignMasks w{Word(r), Word(r + 2), Word(r + 4)};
    work_.WorkColumnMasks = w;
    work_.WorkPositionBytes.fill(0);
    // the area keeps the first 13 boxes: the consumers read no further
    size_t n = 0;
    // Boxes past the end of the area are dropped, not written beyond it.
    auto put = [&](int box) {
        if (n < work_.WorkPositionBytes.size())
            work_.WorkPositionBytes[n++] = uint8_t(box);
    };
    // The three words are walked in order, so the boxes come out ascending: 1..15 from the first,
    // 16..30 from the second, 31 and 32 from the third. Bit 0 of the second word is box 16.
    for (int b = 0; b < 15; ++b)
        if ((w[0] >> b) & 1)
            put(b + 1);
    for (int b = 0; b < 15; ++b)
        if ((w[1] >> b) & 1)
            put(b + 16);
    for (int b = 0; b < 2; ++b)
        if ((w[2] >> b) & 1)
            put(b + 31);
}

void TScrutinyReader::ReadScrutinyTicketTris()
{
    const uint8_t* r = NextRecord(TrisTicketRecordSize);
    if (!r)
        return;
    work_.WorkTrisTicket = ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(r, TrisTicketRecordSize));
}

void TScrutinyReader::ReadScrutinyNumbersLottoEnalotto()
{
    const uint8_t* r = NextRecord(NumberSetRecordSize);
    if (!r)
        return;
    work_.NumberWords = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(r, NumberSetRecordSize));
}

const char* TrisBetTypeGroup(uint16_t betType)
{
    if (betType == 1)
        return "T3";
    if (betType >= 2 && betType <= 29)
        return "P1";
    if (betType >= 30 && betType <= 57)
        return "P2";
    if (betType >= 58 && betType <= 79)
        return "N";
    if (betType >= 80 && betType <= 107)
        return "A";
    if (betType >= 108 && betType <= 135)
        return "V";
    return "";
}

uint8_t CountTrisTicketHits(const TTrisTicketRecord& ticket, const PositionBytes& winning)
{
    const int h[3] = {winning[0], winning[1], winning[2]};
    // Spare is the high byte of the type. With BetType 1 and Spare 1 the type is 257, which
    // matches no branch and scores 0.
    const uint16_t t = uint16_t(ticket.BetType | (ticket.Spare << 8));
    auto inSet = [&](int placing, int horse) { return InPlacing(ticket, placing, horse) ? 1 : 0; };
    auto countIn = [&](int placing, int from, int to) {
        int k = 0;
        for (int i = from; i <= to; ++i)
            k += inSet(placing, h[i]);
        return k;
    };
    int hits = 0;
    if (t == 1) {
        for (int p = 0; p < 3; ++p)
            hits += inSet(p, h[p]);
    } else if (t >= 2 && t <= 29) {
        // The second set counts only once the first holds one of the three horses; the next group
        // asks for two.
        hits = countIn(0, 0, 2);
        if (hits >= 1)
            hits += countIn(1, 0, 2);
    } else if (t >= 30 && t <= 57) {
        hits = countIn(0, 0, 2);
        if (hits >= 2)
            hits += countIn(1, 0, 2);
    } else if (t >= 58 && t <= 79) {
        for (int p = 0; p < 3; ++p)
            hits += countIn(p, 0, 2);
    } else if (t >= 80 && t <= 107) {
        // Both of the first two horses must be in the first set, in either order, before the third
        // is looked for in the second set.
        hits = countIn(0, 0, 1);
        if (hits == 2)
            hits += inSet(1, h[2]);
    } else if (t >= 108 && t <= 135) {
        // The winner must be in the first set; only then do the second and third horses count, in
        // either order, in the second set.
        hits = inSet(0, h[0]);
        if (hits == 1)
            hits += countIn(1, 1, 2);
    }
    return uint8_t(hits);
}

uint8_t CountTrisTicketHits(const ColumnWorkArea& work)
{
    return CountTrisTicketHits(work.WorkTrisTicket, work.WorkPositionBytes);
}
