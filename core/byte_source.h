// Where the bytes of a file the program reads come from: a file on disk, read through a buffer, or a
// block of memory (the tests and the benchmarks). Reads are positioned, so a reader keeps its own
// place and never depends on what another reader did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TByteSource {
public:
    virtual ~TByteSource() = default;
    // The bytes the source holds, as they were when it was opened.
    virtual uint64_t Size() const = 0;
    // count bytes from pos on; false, with nothing promised about data, when fewer are there or the
    // read failed.
    virtual bool ReadAt(uint64_t pos, uint8_t* data, size_t count) = 0;
};

// A file opened for reading, with a buffer of bufferSize bytes in front of it.
class TFileSource : public TByteSource {
public:
    ~TFileSource() override;
    // Null when the file cannot be opened.
    static std::unique_ptr<TFileSource> Open(const std::string& path, size_t bufferSize = 6000);

    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t pos, uint8_t* data, size_t count) override;

private:
    TFileSource() = default;
    bool Fill(uint64_t pos);
    bool ReadDirect(uint64_t pos, uint8_t* data, size_t count);

    int fd_ = -1;
    uint64_t size_ = 0;
    // The buffer holds the file's bytes from bufferStart_ on, bufferLength_ of them.
    std::vector<uint8_t> buffer_;
    uint64_t bufferStart_ = 0;
    size_t bufferLength_ = 0;
};

class TMemorySource : public TByteSource {
public:
    explicit TMemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t pos, uint8_t* data, size_t count) override;

private:
    std::vector<uint8_t> bytes_;
};
