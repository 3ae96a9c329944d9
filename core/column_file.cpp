// Column file records, the trailer and the checked writer over a byte sink.
#include "core/column_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Stored byte by byte, low byte first, so the layout does not depend on the machine: 0x1234 is
// written as 34 12.
void PutWord(uint8_t* out, uint16_t w)
{
    out[0] = uint8_t(w & 0xFF);
    out[1] = uint8_t(w >> 8);
}

}  // namespace

size_t ColumnRecordSize(TGame game)
{
    return GameFacts(game).ColumnRecordSize;
}

void EncodeColumn1X2(const SignMasks& masks, uint8_t* out)
{
    PutWord(out, masks[0]);
    PutWord(out + 2, masks[1]);
    PutWord(out + 4, masks[2]);
}

SignMasks RepackTotogolColumn(uint16_t low, uint16_t high)
{
    // Box 16 is bit 15 of low and becomes bit 0 of the second word, with boxes 17..30 above it.
    // Boxes 31 and 32 are the two top bits of high. For example, low 0x8000 and high 0x8001 (boxes
    // 16, 17 and 32) give 0, 3 and 2.
    return {uint16_t(low & 0x7FFF), uint16_t(((low >> 15) & 1u) | ((high & 0x3FFFu) << 1)),
            uint16_t(((high >> 14) & 1u) | (((high >> 15) & 1u) << 1))};
}

void EncodeTrailer(const TColumnFileTrailerRecord& trailer, uint8_t* out)
{
    PutWord(out, uint16_t(trailer.ColumnCount & 0xFFFF));
    PutWord(out + 2, uint16_t(trailer.ColumnCount >> 16));
    PutWord(out + 4, trailer.Flags);
}

TColumnFileTrailerRecord DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize> in)
{
    TColumnFileTrailerRecord t;
    t.ColumnCount = uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
    t.Flags = uint16_t(in[4] | (in[5] << 8));
    return t;
}

std::string ColumnWriteErrorMessage()
{
    return "Errore registrando le colonne.";
}

std::string ColumnFileCreateErrorMessage(const std::string& name)
{
    return "Non posso creare il file " + name;
}

// The writer.

ColumnFileWriter::ColumnFileWriter(std::unique_ptr<TByteSink> sink, size_t recordSize, TColumnWriteFailure onFailure,
                                   size_t bufferBytes)
    : sink_(std::move(sink)), recordSize_(recordSize), onFailure_(std::move(onFailure))
{
    // The buffer holds whole records, so a flush never splits one.
    const size_t records = std::max<size_t>(1, bufferBytes / recordSize_);
    // recordSize_ must be above 0, as it divides here and again in Fail. A bufferBytes smaller
    // than one record still gives room for one, and 100 bytes with records of 16 become 96.
    buffer_.resize(records * recordSize_);
}

ColumnFileWriter::~ColumnFileWriter()
{
    // A writer destroyed before its trailer was written leaves no file of its own behind.
    if (!closed_)
        Abandon();
}

bool ColumnFileWriter::WriteColumn1X2(uint16_t mask1, uint16_t maskX, uint16_t mask2)
{
    uint8_t record[ColumnRecordSize1X2];
    EncodeColumn1X2({mask1, maskX, mask2}, record);
    // A match with two or three signs doubles or triples the single columns.
    uint64_t columns = 1;
    for (int p = 0; p < 16; ++p) {
        // Two matches with two signs and one with three give 2 * 2 * 3 = 12 single columns. A
        // place with one sign or none leaves the product as it is.
        const uint64_t signs = ((mask1 >> p) & 1u) + ((maskX >> p) & 1u) + ((mask2 >> p) & 1u);
        if (signs > 1)
            columns *= signs;
    }
    return Put(record, sizeof record, 1, columns);
}

bool ColumnFileWriter::WriteColumnTotogol(uint16_t low, uint16_t high, uint16_t)
{
    uint8_t record[ColumnRecordSizeTotogol];
    EncodeColumn1X2(RepackTotogolColumn(low, high), record);
    // A column of more than 8 boxes holds every 8 of them.
    const int boxes = std::popcount(low) + std::popcount(high);
    uint64_t columns = 1;
    // Multiplies up to the number of ways to choose 8 of the boxes. Each step is itself a binomial
    // coefficient, so the division leaves no remainder: 10 boxes go through 3, 6, 10, 15, 21, 28,
    // 36 and 45.
    for (int k = 1; k <= 8 && boxes > 8; ++k)
        columns = columns * uint64_t(boxes - 8 + k) / uint64_t(k);
    return Put(record, sizeof record, 1, columns);
}

bool ColumnFileWriter::WriteColumnTris(const TTrisTicketRecord& ticket)
{
    uint8_t record[TrisTicketRecordSize];
    WriteTrisTicketRecord(ticket, std::span<uint8_t, TrisTicketRecordSize>(record));
    return Put(record, sizeof record, 1, 1);
}

bool ColumnFileWriter::WriteColumnLottoEnalotto(const NumberSetWords& words)
{
    uint8_t record[NumberSetRecordSize];
    WriteNumberSetRecord(words, std::span<uint8_t, NumberSetRecordSize>(record));
    return Put(record, sizeof record, 1, 1);
}

bool ColumnFileWriter::WriteRecords(const uint8_t* records, size_t count)
{
    return Put(records, count * recordSize_, count, count);
}

bool ColumnFileWriter::BeginPlacedRecords()
{
    // Flush comes last in the test but before the base is taken: records still in the buffer would
    // otherwise be missing from BytesWritten, and the placed ones would overwrite their place.
    if (failed_ || closed_ || placing_ || !sink_->WritesAtOffsets() || !Flush())
        return false;
    placing_ = true;
    placedBase_ = sink_->BytesWritten();
    placedTaken_ = 0;
    return true;
}

bool ColumnFileWriter::PlaceRecords(uint64_t at, const uint8_t* records, size_t count)
{
    // Reads the base and the record size, which stay fixed during the placing, and changes no
    // counter. A failure is returned but not recorded here.
    return count == 0 || sink_->WriteAt(placedBase_ + at * recordSize_, records, count * recordSize_);
}

bool ColumnFileWriter::PlaceRecordBlocks(uint64_t at, std::span<const std::span<const uint8_t>> blocks)
{
    return sink_->WritePiecesAt(placedBase_ + at * recordSize_, blocks);
}

bool ColumnFileWriter::PlaceBytes(uint64_t offset, std::span<const std::span<const uint8_t>> pieces)
{
    return sink_->WritePiecesAt(placedBase_ + offset, pieces);
}

bool ColumnFileWriter::TakePlacedRecords(size_t count)
{
    if (failed_ || closed_ || !placing_)
        return false;
    // Moves the counters without writing. placedTaken_ later tells EndPlacedRecords where to cut
    // the file.
    placedTaken_ += count;
    records_ += uint32_t(count);
    columns_ += count;
    return true;
}

void ColumnFileWriter::FailPlacedRecords()
{
    Fail();
}

uint64_t ColumnFileWriter::FailPlacedRecords(uint64_t recordsInFile)
{
    uint64_t missing = 0;
    // With 100 records taken and 80 known to be in the file, 20 are given back. This has to happen
    // before Fail, which does not correct the counts while placing_ is set.
    if (placing_ && placedTaken_ > recordsInFile) {
        missing = placedTaken_ - recordsInFile;
        placedTaken_ = recordsInFile;
        records_ -= uint32_t(missing);
        columns_ -= missing;
    }
    Fail();
    return missing;
}

bool ColumnFileWriter::EndPlacedRecords()
{
    // With no placing open this just reports the state of the writer, so a second call does no
    // harm.
    if (!placing_)
        return !failed_;
    // Cleared before the cut, so that a Fail below trims the file and recounts its records from
    // the sink.
    placing_ = false;
    // Placed records that could not be cut away would sit between the kept ones and the trailer.
    if (!sink_->Truncate(placedBase_ + placedTaken_ * recordSize_)) {
        cutFailed_ = true;
        Fail();
        return false;
    }
    return !failed_;
}

bool ColumnFileWriter::Put(const uint8_t* data, size_t bytes, size_t records, uint64_t columns)
{
    // An open placing is ended first, so that this record follows the last one taken.
    if (failed_ || closed_ || (placing_ && !EndPlacedRecords()))
        return false;
    // Earlier records leave the buffer before a large block goes straight to the sink, which keeps
    // the file in order.
    if (fill_ + bytes > buffer_.size() && !Flush())
        return false;
    if (bytes >= buffer_.size()) {
        if (!sink_->Write(data, bytes)) {
            Fail();
            return false;
        }
    } else {
        std::memcpy(buffer_.data() + fill_, data, bytes);
        fill_ += bytes;
    }
    // Counted after the data was accepted, so a refused record never enters the totals.
    records_ += uint32_t(records);
    columns_ += columns;
    return true;
}

bool ColumnFileWriter::Flush()
{
    if (failed_)
        return false;
    if (fill_ == 0)
        return true;
    if (!sink_->Write(buffer_.data(), fill_)) {
        Fail();
        return false;
    }
    fill_ = 0;
    return true;
}

void ColumnFileWriter::Fail()
{
    // Remembered before the flag is set, so that repeated failures are told once.
    const bool first = !failed_;
    failed_ = true;
    fill_ = 0;
    // Only whole records stay: a record cut by the failure is taken away again. Placed records are
    // cut back to the ones taken when the placing ends, once no thread writes any more.
    if (!placing_) {
        // With records of 6 bytes, 20 bytes written hold 3 whole ones, and the file is cut to 18.
        const uint64_t whole = sink_->BytesWritten() / recordSize_;
        sink_->Truncate(whole * recordSize_);
        records_ = uint32_t(sink_->BytesWritten() / recordSize_);
    }
    if (first)
        TellFailure();
}

void ColumnFileWriter::TellFailure()
{
    if (onFailure_)
        onFailure_(ColumnWriteErrorMessage());
}

bool ColumnFileWriter::WriteColumnFileTrailer(uint32_t count, uint16_t flags)
{
    if (closed_)
        return false;
    // The results are not looked at here because a failure of either step shows in failed_ below.
    // closed_ is set after both, so a second trailer is refused.
    EndPlacedRecords();
    Flush();
    closed_ = true;
    if (failed_) {
        if (sink_->ReplacesExisting() || cutFailed_) {
            sink_->Finish(false);
            return false;
        }
        count = records_;
    }
    uint8_t trailer[ColumnFileTrailerSize];
    EncodeTrailer({count, flags}, trailer);
    if (!sink_->Write(trailer, sizeof trailer)) {
        Fail();
        sink_->Finish(false);
        return false;
    }
    if (!sink_->Finish(true)) {
        // A failed write was already told by Fail, so a message is due here just when finishing is
        // the first thing to go wrong.
        if (!failed_)
            TellFailure();
        failed_ = true;
        return false;
    }
    // A file that got its trailer after a failed write is usable but incomplete, so the answer is
    // still false.
    return !failed_;
}

bool ColumnFileWriter::FinishWholeColumnFile(uint32_t count, uint16_t flags)
{
    if (closed_)
        return false;
    // Pending records are pushed out before the test, so that a late failure throws the file away
    // instead of giving it a shortened trailer.
    EndPlacedRecords();
    Flush();
    if (failed_) {
        Abandon();
        return false;
    }
    return WriteColumnFileTrailer(count, flags);
}

void ColumnFileWriter::Abandon()
{
    if (closed_)
        return;
    // Set first, so later writes are refused and the destructor does not finish the sink again.
    closed_ = true;
    sink_->Finish(false);
}
