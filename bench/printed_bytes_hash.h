// What the slip-printing benchmarks check a print with: an FNV-1a hash of the printer's bytes and
// their count, taken by the plain loop as it prints and by a sink in place of the printer port.
#pragma once

#include <cstdint>
#include <memory>

#include "bench/record_hash.h"
#include "core/byte_sink.h"
#include "slips/printer_text.h"
#include "slips/slip_drivers.h"

struct TPrintedBytesHash {
    uint64_t Value = 14695981039346656037ull;
    uint64_t Bytes = 0;
    void Add(const uint8_t* data, size_t n)
    {
        Hash(Value, data, n);
        Bytes += n;
    }
    bool operator==(const TPrintedBytesHash&) const = default;
};

class TPrintedBytesHashSink : public TByteSink {
public:
    explicit TPrintedBytesHashSink(TPrintedBytesHash& hash) : hash_(hash) {}
    bool Write(const uint8_t* data, size_t count) override
    {
        hash_.Add(data, count);
        return true;
    }
    using TByteSink::Write;
    uint64_t BytesWritten() const override { return hash_.Bytes; }
    bool Finish(bool) override { return true; }

private:
    TPrintedBytesHash& hash_;
};

// Runs a slip driver as the print command does, with the printer's bytes going into the hash; true
// when the driver ran and its output ended whole.
inline bool HashSlipDriverRun(const TSlipDriverCall& call, TPrintedBytesHash& hash)
{
    PrinterText().Attach(std::make_unique<TPrintedBytesHashSink>(hash));
    const bool ran = RunSlipDriver(call);
    return PrinterText().Finish(true) && ran;
}
