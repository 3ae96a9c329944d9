// Where the bytes of a file the program makes go: a file on disk (written as a temporary file and
// renamed over the old one when it is finished), a block of memory (for the fast counts, the tests and
// the benchmarks), or a printer port (slips/printer_port.h). Every writer of records and every printing
// routine writes through this interface, so that each can be run on memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TByteSink {
public:
    virtual ~TByteSink() = default;
    // All or nothing from the writer's side: on false, BytesWritten tells how much really arrived.
    virtual bool Write(const uint8_t* data, size_t count) = 0;
    bool Write(std::string_view bytes) { return Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }
    virtual uint64_t BytesWritten() const = 0;
    // Whether WriteAt works: bytes written at an offset, from several threads at once.
    virtual bool WritesAtOffsets() const { return false; }
    // count bytes at offset, past what was written or over it, leaving the place of Write alone; safe
    // from several threads for ranges that do not overlap. BytesWritten then tells the end of the
    // farthest. False where the sink cannot, or the write failed (what arrived is not told).
    virtual bool WriteAt(uint64_t, const uint8_t*, size_t) { return false; }
    // The pieces one after the other from offset, as one write where the sink can (a file takes big
    // writes much faster than many small ones).
    virtual bool WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces);
    // The blocks the sink takes fastest: a file written in writes that begin and end on multiples of
    // it goes out in big pages of the cache, where writes cut anywhere go out in small ones. 0 where
    // it does not matter.
    virtual size_t WriteAlignment() const { return 0; }
    // Cuts what was written back to size bytes (never grows it); false where bytes cannot be taken back
    // (a print already sent).
    virtual bool Truncate(uint64_t) { return false; }
    // Ends the output. Keep puts it in place (the file renamed over the old one, the print sent);
    // without keep what was written is thrown away where that can be done. False when it could not be
    // completed.
    virtual bool Finish(bool keep) = 0;
    // Whether putting the output in place replaces an older file of the same name.
    virtual bool ReplacesExisting() const { return false; }
    // Why the last write or the finish failed, where the sink can tell (a printer port); empty
    // otherwise.
    virtual std::string Failure() const { return {}; }
};

// A file on disk, written as a temporary file in the target's directory and renamed over the target
// when it is finished.
class TFileSink : public TByteSink {
public:
    ~TFileSink() override;
    // Null when the temporary file cannot be created.
    static std::unique_ptr<TFileSink> Create(const std::string& path, bool syncOnFinish = true);

    bool Write(const uint8_t* data, size_t count) override;
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return written_.load(std::memory_order_acquire); }
    bool WritesAtOffsets() const override { return true; }
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t count) override;
    bool WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces) override;
    bool Truncate(uint64_t size) override;
    size_t WriteAlignment() const override { return FileWriteAlignment; }
    bool Finish(bool keep) override;
    bool ReplacesExisting() const override { return replaces_; }

    static constexpr size_t FileWriteAlignment = 64 * 1024;

    const std::string& Path() const { return path_; }
    const std::string& TemporaryPath() const { return tempPath_; }

private:
    TFileSink() = default;
    int fd_ = -1;
    std::string path_;
    std::string tempPath_;
    std::atomic<uint64_t> written_{0};
    bool replaces_ = false;
    bool sync_ = true;
    bool finished_ = false;
    void Reached(uint64_t end);
};

// A block of memory. It can be told to fail once a number of bytes has arrived, as a full disk would.
class TMemorySink : public TByteSink {
public:
    // writeAlignment: the blocks it says it takes fastest, as a file would (for the tests of the
    // writers that hold back what does not fill a block).
    explicit TMemorySink(uint64_t failAfterBytes = UINT64_MAX, size_t writeAlignment = 0)
        : failAfter_(failAfterBytes), alignment_(writeAlignment)
    {
    }
    bool Write(const uint8_t* data, size_t count) override;
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return bytes_.size(); }
    bool WritesAtOffsets() const override { return true; }
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t count) override;
    bool Truncate(uint64_t size) override;
    size_t WriteAlignment() const override { return alignment_; }
    bool Finish(bool keep) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    bool Finished() const { return finished_; }
    bool Kept() const { return kept_; }
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

private:
    std::vector<uint8_t> bytes_;
    std::mutex placing_;  // the writes at offsets of several threads
    uint64_t failAfter_;
    size_t alignment_;
    bool finished_ = false;
    bool kept_ = false;
};
