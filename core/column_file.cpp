// Column file records, the trailer and the checked writer over a file or a memory block.
#include "core/column_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <algorithm>

namespace {

void PutWord(uint8_t* out, uint16_t w)
{
    out[0] = uint8_t(w & 0xFF);
    out[1] = uint8_t(w >> 8);
}

}  // namespace

size_t ColumnRecordSize(int game)
{
    switch (game) {
    case 1:
    case 2:
        return ColumnRecordSize1X2;
    case 4:
        return ColumnRecordSizeTotogol;
    case 3:
    case 6:
        return ColumnRecordSizeLottoEnalotto;
    case 5:
        return ColumnRecordSizeTris;
    default:
        return 0;
    }
}

void EncodeColumn1X2(const SignMasks& masks, uint8_t* out)
{
    PutWord(out, masks[0]);
    PutWord(out + 2, masks[1]);
    PutWord(out + 4, masks[2]);
}

SignMasks RepackTotogolColumn(uint16_t low, uint16_t high)
{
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

uint16_t ColumnFileFlags(int game, uint16_t options, uint16_t reductionMethod, bool enalottoMultipleColumns,
                         uint16_t lottoWheels)
{
    if (game == 6)
        return lottoWheels & 0x07FF;
    uint16_t flags = 0;
    switch (game) {
    case 1: flags = 13; break;
    case 2: flags = 12; break;
    case 3: flags = 6; break;
    case 4: flags = 15; break;
    case 5: flags = 3; break;
    default: return 0;
    }
    if ((options & OptionCondense) || (game == 3 && enalottoMultipleColumns))
        flags |= ColumnFileCondensed;
    if (game != 3) {
        if (options & OptionReduce)
            flags |= ColumnFileReduced;
        if ((options & OptionReduce) && reductionMethod == 2)
            flags |= ColumnFileMethod2;
    }
    return flags;
}

// The file sink.

ColumnFileSink::~ColumnFileSink()
{
    if (!finished_)
        Finish(false);
}

std::unique_ptr<ColumnFileSink> ColumnFileSink::Create(const std::string& path, bool syncOnFinish)
{
    static std::atomic<unsigned> serial{0};
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::unique_ptr<ColumnFileSink> sink(new ColumnFileSink());
    sink->path_ = path;
    sink->sync_ = syncOnFinish;
    struct stat st {};
    sink->replaces_ = ::stat(path.c_str(), &st) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = dir + "/." + base + "." + std::to_string(::getpid()) + "." +
                           std::to_string(serial.fetch_add(1)) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            sink->fd_ = fd;
            sink->tempPath_ = std::move(temp);
            return sink;
        }
        if (errno != EEXIST)
            break;
    }
    sink->finished_ = true;
    return nullptr;
}

bool ColumnFileSink::Write(const uint8_t* data, size_t count)
{
    if (fd_ < 0)
        return false;
    while (count > 0) {
        const ssize_t n = ::write(fd_, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        count -= size_t(n);
        written_ += uint64_t(n);
    }
    return true;
}

bool ColumnFileSink::Truncate(uint64_t size)
{
    if (fd_ < 0 || size > written_)
        return false;
    if (::ftruncate(fd_, off_t(size)) != 0 || ::lseek(fd_, off_t(size), SEEK_SET) < 0)
        return false;
    written_ = size;
    return true;
}

bool ColumnFileSink::Finish(bool keep)
{
    if (finished_)
        return false;
    finished_ = true;
    bool ok = fd_ >= 0;
    if (ok && keep && sync_)
        ok = ::fsync(fd_) == 0;
    if (fd_ >= 0 && ::close(fd_) != 0)
        ok = false;
    fd_ = -1;
    if (keep && ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0)
        return true;
    ::unlink(tempPath_.c_str());
    return false;
}

// The memory sink.

bool MemoryColumnSink::Write(const uint8_t* data, size_t count)
{
    if (finished_)
        return false;
    if (bytes_.size() + count > failAfter_) {
        const size_t room = failAfter_ > bytes_.size() ? size_t(failAfter_ - bytes_.size()) : 0;
        bytes_.insert(bytes_.end(), data, data + room);
        return false;
    }
    bytes_.insert(bytes_.end(), data, data + count);
    return true;
}

bool MemoryColumnSink::Truncate(uint64_t size)
{
    if (size > bytes_.size())
        return false;
    bytes_.resize(size_t(size));
    return true;
}

bool MemoryColumnSink::Finish(bool keep)
{
    if (finished_)
        return false;
    finished_ = true;
    kept_ = keep;
    if (!keep)
        bytes_.clear();
    return keep;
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

ColumnFileWriter::ColumnFileWriter(std::unique_ptr<ColumnByteSink> sink, size_t recordSize, ExpansionRunState* state,
                                   size_t bufferBytes)
    : sink_(std::move(sink)), recordSize_(recordSize), state_(state)
{
    // The buffer holds whole records, so a flush never splits one.
    const size_t records = std::max<size_t>(1, bufferBytes / recordSize_);
    buffer_.resize(records * recordSize_);
}

ColumnFileWriter::~ColumnFileWriter()
{
    if (!closed_)
        Abandon();
}

bool ColumnFileWriter::WriteColumn1X2(uint16_t mask1, uint16_t maskX, uint16_t mask2)
{
    uint8_t record[ColumnRecordSize1X2];
    EncodeColumn1X2({mask1, maskX, mask2}, record);
    return Put(record, sizeof record, 1);
}

bool ColumnFileWriter::WriteColumnTotogol(uint16_t low, uint16_t high, uint16_t)
{
    uint8_t record[ColumnRecordSizeTotogol];
    EncodeColumn1X2(RepackTotogolColumn(low, high), record);
    return Put(record, sizeof record, 1);
}

bool ColumnFileWriter::WriteColumnTris(const TTrisTicketRecord& ticket)
{
    uint8_t record[TrisTicketRecordSize];
    WriteTrisTicketRecord(ticket, std::span<uint8_t, TrisTicketRecordSize>(record));
    return Put(record, sizeof record, 1);
}

bool ColumnFileWriter::WriteColumnLottoEnalotto(const NumberSetWords& words)
{
    uint8_t record[NumberSetRecordSize];
    WriteNumberSetRecord(words, std::span<uint8_t, NumberSetRecordSize>(record));
    return Put(record, sizeof record, 1);
}

bool ColumnFileWriter::WriteRecords(const uint8_t* records, size_t count)
{
    return Put(records, count * recordSize_, count);
}

bool ColumnFileWriter::Put(const uint8_t* data, size_t bytes, size_t records)
{
    if (failed_ || closed_)
        return false;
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
    records_ += uint32_t(records);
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
    const bool first = !failed_;
    failed_ = true;
    fill_ = 0;
    // Only whole records stay: a record cut by the failure is taken away again.
    const uint64_t whole = sink_->BytesWritten() / recordSize_;
    sink_->Truncate(whole * recordSize_);
    records_ = uint32_t(sink_->BytesWritten() / recordSize_);
    if (first && state_) {
        state_->Report(MessageErrorOk, ColumnWriteErrorMessage());
        state_->RequestStop(StopRun);
    }
}

bool ColumnFileWriter::WriteColumnFileTrailer(uint32_t count, uint16_t flags)
{
    if (closed_)
        return false;
    Flush();
    closed_ = true;
    if (failed_) {
        if (sink_->ReplacesExisting()) {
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
        if (!failed_ && state_) {
            state_->Report(MessageErrorOk, ColumnWriteErrorMessage());
            state_->RequestStop(StopRun);
        }
        failed_ = true;
        return false;
    }
    return !failed_;
}

void ColumnFileWriter::Abandon()
{
    if (closed_)
        return;
    closed_ = true;
    sink_->Finish(false);
}
