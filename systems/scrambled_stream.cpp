// The configuration file's stream.
#include "systems/scrambled_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

// XORs bytes with one key on their way through a buffered file stream, so the same operation
// serves both directions. Reads are restored in the caller's buffer, writes are made from a copy.
void ScrambleBytes(uint8_t* bytes, size_t count, uint8_t key)
{
    for (size_t i = 0; i < count; ++i) bytes[i] ^= key;
}

void TScrambledStream::Read(void* buf, size_t count)
{
    TBufStream::Read(buf, count);
    if (Status == stOk) ScrambleBytes(static_cast<uint8_t*>(buf), count, key_);
}

void TScrambledStream::Write(const void* buf, size_t count)
{
    const auto* from = static_cast<const uint8_t*>(buf);
    std::array<uint8_t, 512> chunk;
    // 1200 bytes go out as 512, 512 and 176; a stream error ends the loop early.
    while (count > 0 && Status == stOk) {
        size_t n = std::min(count, chunk.size());
        std::memcpy(chunk.data(), from, n);
        ScrambleBytes(chunk.data(), n, key_);
        TBufStream::Write(chunk.data(), n);
        from += n;
        count -= n;
    }
}
