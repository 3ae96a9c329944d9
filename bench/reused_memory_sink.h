// A column file in memory that the benchmarks keep from run to run, as their plain loops keep their
// output: neither side pays for fresh pages inside the timing. It takes records at their places from
// several threads too, as a file on disk does.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/byte_sink.h"

class ReusedMemorySink : public TByteSink {
public:
    explicit ReusedMemorySink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        if (count > bytes_.size() - written_)
            return false;
        std::memcpy(bytes_.data() + written_, data, count);
        written_ += count;
        return true;
    }
    using TByteSink::Write;
    bool WritesAtOffsets() const override { return true; }
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t count) override
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        std::memcpy(bytes_.data() + offset, data, count);
        uint64_t end = end_.load(std::memory_order_relaxed);
        while (end < offset + count && !end_.compare_exchange_weak(end, offset + count)) {
        }
        return true;
    }
    bool Truncate(uint64_t size) override
    {
        written_ = size;
        end_ = size;
        return true;
    }
    uint64_t BytesWritten() const override { return std::max<uint64_t>(written_, end_.load()); }
    bool Finish(bool) override { return true; }

private:
    std::vector<uint8_t>& bytes_;
    size_t written_ = 0;
    std::atomic<uint64_t> end_{0};  // of the farthest write at an offset
};
