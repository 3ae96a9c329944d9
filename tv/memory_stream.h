// The stream over bytes in memory: for tests, and for the resource compiler that builds a file whole.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/stream.h"

// Keeps the stream's contract: a read beyond the end gives zeros and stReadError. A write beyond the end
// (after a seek there) fills the gap with zeros.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}

    const std::vector<uint8_t>& Data() const { return data_; }

protected:
    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    bool DoSeek(int32_t pos) override;
    int32_t DoGetPos() override;
    int32_t DoGetSize() override;
    bool DoTruncate() override;

private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};
