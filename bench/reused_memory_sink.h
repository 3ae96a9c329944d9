// A column file in memory that the benchmarks keep from run to run, as their plain loops keep their
// output: neither side pays for fresh pages inside the timing.
#pragma once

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
    uint64_t BytesWritten() const override { return written_; }
    bool Finish(bool) override { return true; }

private:
    std::vector<uint8_t>& bytes_;
    size_t written_ = 0;
};
