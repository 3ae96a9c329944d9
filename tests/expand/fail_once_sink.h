// A disk for the tests of a failed write: one write fails, after the bytes that fit up to a given
// byte have arrived, and then there is room again (for the trailer); it may stand for a file that
// replaces an older one.
#pragma once

#include <cstdint>

#include "core/byte_sink.h"

class FailOnceAt : public TMemorySink {
public:
    FailOnceAt(uint64_t at, bool replaces) : at_(at), replaces_(replaces) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        if (failed_ || BytesWritten() + count <= at_)
            return TMemorySink::Write(data, count);
        failed_ = true;
        TMemorySink::Write(data, size_t(at_ - BytesWritten()));
        return false;
    }
    bool ReplacesExisting() const override { return replaces_; }

private:
    uint64_t at_;
    bool replaces_;
    bool failed_ = false;
};
