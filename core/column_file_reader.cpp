// The column-file reader: trailer, descrambling, the place of the records and the cost.
#include "core/column_file_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "core/column_file.h"
#include "core/column_work.h"
#include "core/combinations.h"
#include "core/count_tables.h"
#include "core/game_tables.h"
#include "core/system_state.h"

namespace {

// Reads the low byte first, whatever the machine's own order: 34 12 gives 0x1234.
uint16_t Word(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

// The work area's field of the game's records: the masks of the sign games and Totogol, the Tris
// ticket, the number words.
void PutIntoWorkArea(TGame game, const uint8_t* record)
{
    // record must point to as many bytes as the family's layout takes (6, 16 or 12), because the
    // spans are built from a bare pointer and check nothing.
    ColumnWorkArea& work = ColumnWork();
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames:
    case TGameFamily::Totogol:
        work.WorkColumnMasks = ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(record, 6));
        break;
    case TGameFamily::Tris:
        work.WorkTrisTicket = ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(record, 16));
        break;
    case TGameFamily::NumberGames:
        work.NumberWords = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, 12));
        break;
    default:
        break;
    }
}

// The work area's column as its record bytes.
size_t TakeFromWorkArea(TGame game, uint8_t* record)
{
    // The returned size tells UnscrambleColumn how many bytes to work on, and 0 that the game has
    // no column here.
    ColumnWorkArea& work = ColumnWork();
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames:
    case TGameFamily::Totogol:
        WriteThreeWordRecord(work.WorkColumnMasks, std::span<uint8_t, ThreeWordRecordSize>(record, 6));
        return 6;
    case TGameFamily::Tris:
        WriteTrisTicketRecord(work.WorkTrisTicket, std::span<uint8_t, TrisTicketRecordSize>(record, 16));
        return 16;
    case TGameFamily::NumberGames:
        WriteNumberSetRecord(work.NumberWords, std::span<uint8_t, NumberSetRecordSize>(record, 12));
        return 12;
    default:
        return 0;
    }
}

}  // namespace

TColumnFileReader::TColumnFileReader(TGame game) : game_(game), recordSize_(ColumnRecordSize(game))
{
    ColumnWorkArea& work = ColumnWork();
    const TGameFamily family = GameFacts(game).Family;
    // The pointers lead into the shared work area, not to a copy. They are set just where the
    // record size equals the layout of the field they point to.
    if ((family == TGameFamily::SignGames || family == TGameFamily::Totogol) && recordSize_ == ThreeWordRecordSize) {
        workWordsAt_ = work.WorkColumnMasks.data();
        workWords_ = 3;
    } else if (family == TGameFamily::NumberGames && recordSize_ == NumberSetRecordSize) {
        workWordsAt_ = work.NumberWords.data();
        workWords_ = 6;
    } else if (family == TGameFamily::Tris && recordSize_ == TrisTicketRecordSize) {
        workTicket_ = &work.WorkTrisTicket;
    }
}

size_t TColumnFileReader::RecordSize() const
{
    return recordSize_;
}

bool TColumnFileReader::Open(const std::string& path, size_t bufferSize)
{
    // Closed before the new file is tried, so a failed open leaves the reader without a source and
    // not on the old file.
    Close();
    std::unique_ptr<TFileSource> source = TFileSource::Open(path, bufferSize);
    if (!source)
        return false;
    Open(std::move(source));
    return true;
}

void TColumnFileReader::CatchUpSequence()
{
    if (!sequenceBehind_)
        return;
    sequenceBehind_ = false;
    // descrambledUpTo_ counts bytes and the descrambler counts words of two, so 12 bytes mean word
    // 6. A negative mark is no place in the file, and the sequence then stays where it is.
    if (descrambledUpTo_ >= 0)
        descrambler_.SeekToWord(uint64_t(descrambledUpTo_) / 2);
}

void TColumnFileReader::Open(std::unique_ptr<TByteSource> source)
{
    // Has to run before descrambledUpTo_ is set to 0 below, because it moves the descrambler to
    // the old mark.
    CatchUpSequence();
    source_ = std::move(source);
    // The bytes read ahead belong to the former source and must not answer reads of the new one.
    aheadLength_ = 0;
    // Negative for a file shorter than the trailer: 4 bytes give -2.
    ColumnDataEnd = int32_t(int64_t(source_->Size()) - int64_t(ColumnFileTrailerSize));
    pos_ = 0;
    failed_ = false;
    ColumnsReadCount = 0;
    descrambledUpTo_ = 0;
}

void TColumnFileReader::Close()
{
    source_.reset();
    aheadLength_ = 0;
    pos_ = 0;
    failed_ = false;
}

bool TColumnFileReader::ReadAt(uint64_t pos, uint8_t* data, size_t count)
{
    if (!source_ || failed_)
        return false;
    if (!source_->ReadAt(pos, data, count)) {
        // The failure sticks: further reads are refused until failed_ is cleared, as Rewind and
        // Open do.
        failed_ = true;
        aheadLength_ = 0;
        return false;
    }
    return true;
}

void TColumnFileReader::RestartDescrambling()
{
    CatchUpSequence();
    // While HoldDescrambling is set the sequence runs on across a rewind, so neither the key nor
    // the mark is touched.
    if (HoldDescrambling)
        return;
    descrambler_.Restart(ColumnFileKey);
    descrambledUpTo_ = 0;
}

void TColumnFileReader::UnscrambleAt(uint8_t* record, size_t size, int64_t pos)
{
    if (!ColumnFileScrambled)
        return;
    CatchUpSequence();
    // A record that directly follows the last one goes on without a seek. Any other place needs
    // one, unless the sequence is held or the caller passed a negative pos to say that the place
    // is unknown.
    if (!HoldDescrambling && pos >= 0 && pos != descrambledUpTo_)
        descrambler_.SeekToWord(uint64_t(pos) / 2);
    descrambler_.Unscramble(record, size);
    descrambledUpTo_ = pos + int64_t(size);
}

uint16_t TColumnFileReader::TrailerFlags()
{
    // Without a source, or with fewer than 2 bytes, the zeros stay and the flags read as 0. The
    // source is read directly, so neither pos_ nor failed_ changes.
    uint8_t bytes[2] = {0, 0};
    if (source_ && source_->Size() >= 2)
        source_->ReadAt(source_->Size() - 2, bytes, 2);
    return Word(bytes);
}

// True means that the file does not fit the game, false that reading can start at the first
// record. The key comes from the trailer flags and the descrambler is restarted before the
// verdict, so both are set up even for a misfit.
bool TColumnFileReader::CheckColumnFileTrailer()
{
    const bool holdsTrailer = source_ && source_->Size() >= ColumnFileTrailerSize;
    const uint16_t flags = holdsTrailer ? TrailerFlags() : 0;
    ColumnFileKey = ColumnFileKeyOf(game_, flags);
    ColumnFileScrambled = ColumnFileKey != 0;
    RestartDescrambling();
    bool misfit = !holdsTrailer || failed_;
    // the rows are checked for the games whose viewer and slips read the records as a grid
    const int rows = flags & 0x0F;
    const TGameFamily family = GameFacts(game_).Family;
    // The low four bits of the flags are the row count: 0x001D means 13 rows with the condensed
    // bit set.
    if ((family == TGameFamily::SignGames || family == TGameFamily::Totogol) && rows != GameFacts(game_).TrailerRows)
        misfit = true;
    if (misfit)
        return true;
    pos_ = 0;
    return false;
}

TColumnFileTrailerRecord TColumnFileReader::Trailer() const
{
    uint8_t bytes[ColumnFileTrailerSize] = {};
    // Any failure gives a trailer of zeros, so a count of 0 can mean an empty file or an
    // unreadable one.
    if (!source_ || source_->Size() < ColumnFileTrailerSize ||
        !source_->ReadAt(source_->Size() - ColumnFileTrailerSize, bytes, ColumnFileTrailerSize))
        return {};
    return DecodeTrailer(bytes);
}

bool TColumnFileReader::IsCondensed()
{
    const uint16_t flags = TrailerFlags();
    // Asking also moves the reader back to the first record, so a caller in the middle of the file
    // loses its place.
    pos_ = 0;
    return (flags & ColumnFileCondensed) != 0;
}

void TColumnFileReader::Rewind()
{
    failed_ = false;
    pos_ = 0;
    ColumnsReadCount = 0;
    RestartDescrambling();
}

namespace {

// Records read ahead at a time, and the largest read served from them.
constexpr size_t AheadRecords = 4096;

}  // namespace

// Returns a pointer to count descrambled bytes inside ahead_, good until the block is next
// refilled. Null is not an error by itself: the caller then reads directly, and that read decides
// between success and failure.
const uint8_t* TColumnFileReader::ReadAhead(uint64_t pos, size_t count)
{
    // A game without records has size 0, and the 2 keeps the block from being empty and the
    // division below from dividing by zero.
    const size_t size = std::max<size_t>(recordSize_, 2);
    if (InAhead(pos, count))
        return ahead_.data() + (pos - aheadStart_);
    // A held sequence depends on the order of the reads and not on their place, so it cannot be
    // worked out ahead. Reads above half a block, 2048 records, gain nothing here and go direct.
    if (HoldDescrambling || !source_ || failed_ || count > size * AheadRecords / 2)
        return nullptr;
    const uint64_t fileSize = source_->Size();
    if (pos > fileSize || count > fileSize - pos)
        return nullptr;
    ahead_.resize(size * AheadRecords);
    // From pos on; going back a little before what was read ahead (the viewer's previous pages), the
    // records up to where that began, whole records back from pos
    uint64_t start = pos;
    if (aheadLength_ > 0 && pos < aheadStart_ && aheadStart_ - pos <= ahead_.size() / 2 && pos % 2 == 0) {
        const uint64_t room = ahead_.size() - (aheadStart_ - pos);
        // With records of 6 bytes the block is 24576 bytes. If it began at 60000 and pos is 59880,
        // room is 24456 and start becomes 35424, so the new block ends exactly where the old one
        // began.
        start = pos - std::min(pos, room) / size * size;
    }
    const size_t length = size_t(std::min<uint64_t>(ahead_.size(), fileSize - start));
    // Dropped before the read overwrites the buffer, so a failed read cannot leave the old range
    // standing over changed bytes.
    aheadLength_ = 0;
    if (!source_->ReadAt(start, ahead_.data(), length))
        return nullptr;
    const uint16_t key = ColumnFileScrambled ? ColumnFileKey : 0;
    // Descrambling uses an object of its own, so descrambler_ keeps its place in the reading
    // sequence.
    if (key != 0) {
        // the draws of the words from start on, as a read of these records alone takes them
        TColumnScrambler descrambler(key);
        descrambler.SeekToWord(start / 2);
        descrambler.Unscramble(ahead_.data(), length);
    }
    aheadStart_ = start;
    aheadLength_ = length;
    aheadKey_ = key;
    return ahead_.data() + (pos - start);
}

bool TColumnFileReader::ReadColumnRecordsAsAsked(uint8_t* records, size_t size, size_t count)
{
    const uint64_t at = pos_;
    // Bytes from the block are already descrambled and must not pass through UnscrambleAt again.
    if (const uint8_t* ahead = ReadAhead(at, size * count)) {
        std::memcpy(records, ahead, size * count);
        pos_ = at + size * count;
        TookFromAhead();
        return true;
    }
    if (!ReadAt(at, records, size * count))
        return false;
    // pos_ moves after the read succeeded, so a failed one leaves the place unchanged.
    // UnscrambleAt gets the old place, where these bytes began.
    pos_ = at + size * count;
    if (ColumnFileScrambled)
        UnscrambleAt(records, size * count, int64_t(at));
    return true;
}

bool TColumnFileReader::ReadRawRecord(uint8_t* record, size_t size)
{
    // The bytes come as the file stores them. UnscrambleColumn can descramble them once they are
    // in the work area, as long as pos_ still stands just behind the record.
    if (!ReadAt(pos_, record, size))
        return false;
    pos_ += size;
    return true;
}

bool TColumnFileReader::ReadWorkColumnAsAsked()
{
    const size_t size = recordSize_;
    if (size == 0)
        return false;
    // The block in memory is tried first, then a refill. If both fail, the record is read on its
    // own below.
    if (const uint8_t* ahead = InAhead(pos_, size) ? ahead_.data() + (pos_ - aheadStart_) : ReadAhead(pos_, size)) {
        PutIntoWorkArea(game_, ahead);
        pos_ += size;
        TookFromAhead();
        return true;
    }
    // 16 bytes hold the largest of the three layouts, the Tris ticket.
    uint8_t record[16];
    if (!ReadColumnRecord(record, size))
        return false;
    PutIntoWorkArea(game_, record);
    return true;
}

void TColumnFileReader::UnscrambleColumn()
{
    if (!ColumnFileScrambled)
        return;
    uint8_t record[16];
    const size_t size = TakeFromWorkArea(game_, record);
    if (size == 0)
        return;
    // The column was read before this call, so it began size bytes before pos_: at 6 when pos_ is
    // 12 and the record has 6 bytes. After a failed read that place means nothing, and -1 lets the
    // sequence simply go on.
    UnscrambleAt(record, size, failed_ ? -1 : int64_t(pos_) - int64_t(size));
    PutIntoWorkArea(game_, record);
}

int32_t TColumnFileReader::ComputeColumnFileCost()
{
    ColumnFileCost = 0;
    if (!source_)
        return 0;
    const uint64_t size = source_->Size();
    int64_t count = 0;
    if (size >= ColumnFileTrailerSize) {
        uint8_t trailer[4];
        // The count is taken as signed, so one of 0x80000000 or more turns negative and costs
        // nothing.
        if (source_->ReadAt(size - ColumnFileTrailerSize, trailer, 4))
            count = int32_t(uint32_t(Word(trailer)) | (uint32_t(Word(trailer + 2)) << 16));
    }
    int64_t cost = count > 0 ? count * SystemState().CostPerColumn[IsGame(game_) ? size_t(game_) : 0] : 0;
    // held at the cap before the Enalotto systems multiply it again, so that no product wraps
    cost = std::min<int64_t>(cost, INT32_MAX);
    if (game_ == TGame::Enalotto && cost != 0 && size >= ColumnFileTrailerSize + NumberSetRecordSize) {
        uint8_t record[NumberSetRecordSize];
        if (source_->ReadAt(0, record, sizeof record)) {
            // the first record, descrambled apart from the reading sequence
            TColumnScrambler first(ColumnFileKey);
            // Uses ColumnFileKey as it stands, so CheckColumnFileTrailer has to have run for this
            // file before.
            first.Unscramble(record, sizeof record);
            NumberSetWords words = ReadNumberSetRecord(record);
            int numbers = 0;
            for (uint16_t w : words)
                numbers += std::popcount(uint16_t(w & 0x7FFF));
            // 8 numbers take entry 2 of the table, while 11 are computed as the 462 ways to choose
            // 6 of them. Fewer than 6 leave the cost alone.
            if (numbers >= 6 && numbers <= 10)
                cost *= EnalottoFullSystemColumns[size_t(numbers - 6)];
            else if (numbers > 10)
                cost *= CountCombinations(numbers, 6);
        }
    }
    // The trailer and the first record were read outside the reading sequence, yet the reader is
    // set back to the start and an earlier failure is forgotten.
    failed_ = false;
    pos_ = 0;
    if (cost < 0)
        cost = 0;
    // Capped a second time, because the Enalotto factor can lift the cost above 32 bits again.
    ColumnFileCost = int32_t(std::min<int64_t>(cost, INT32_MAX));
    return ColumnFileCost;
}

std::string CannotLoadColumnFileMessage()
{
    return "Non posso caricare il file scelto.";
}

std::string WrongResultCountMessage()
{
    return "Il file presenta un numero di risultati sbagliato !";
}

std::string ColumnReadErrorMessage()
{
    return "Errore leggendo le colonne.";
}
