// What the sign games' benchmarks check their runs with: an FNV-1a hash of the 6-byte records and
// the trailer a run writes, taken by the plain loop as it keeps a column and by a sink in place of the
// engine's column file.
#pragma once

#include <cstdint>

#include "core/byte_sink.h"

constexpr uint64_t FnvStart = 1469598103934665603ull;

inline void Hash(uint64_t& h, const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
}

struct PlainResult {
    uint64_t Hash = FnvStart;
    uint32_t Count = 0;
};

// A column kept by a plain loop: its signs 0, 1, 2 (1, X, 2) match by match, as its record.
inline void KeepPlainColumn(PlainResult& r, const int* signs, int matches = 13)
{
    uint16_t m[3] = {0, 0, 0};
    for (int i = 0; i < matches; ++i)
        m[signs[i]] |= uint16_t(1u << i);
    const uint8_t record[6] = {uint8_t(m[0]), uint8_t(m[0] >> 8), uint8_t(m[1]),
                               uint8_t(m[1] >> 8), uint8_t(m[2]), uint8_t(m[2] >> 8)};
    Hash(r.Hash, record, 6);
    ++r.Count;
}

// The trailer: the count of columns, then the flags word.
inline void HashPlainTrailer(PlainResult& r, uint16_t flags)
{
    const uint8_t trailer[6] = {uint8_t(r.Count), uint8_t(r.Count >> 8), uint8_t(r.Count >> 16), uint8_t(r.Count >> 24),
                                uint8_t(flags), uint8_t(flags >> 8)};
    Hash(r.Hash, trailer, 6);
}

class HashSink : public TByteSink {
public:
    bool Write(const uint8_t* data, size_t count) override
    {
        Hash(hash_, data, count);
        bytes_ += count;
        return true;
    }
    uint64_t BytesWritten() const override { return bytes_; }
    bool Finish(bool) override { return true; }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = FnvStart;
    uint64_t bytes_ = 0;
};
