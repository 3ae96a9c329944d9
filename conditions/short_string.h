// A text field of a data record as the dialogs exchange it and the system files store it: a length
// byte and room for n characters (code page 437); as a struct member, or at an offset of a record;
// and the 16-bit words of a record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

template <size_t N>
struct TShortString {
    uint8_t Length = 0;
    char Text[N] = {};

    // A length byte above n (from a file or a foreign record) is read as n.
    std::string Get() const { return std::string(Text, std::min<size_t>(Length, N)); }
    // Cut to n characters, as the dialogs cut what they are given.
    void Set(std::string_view s)
    {
        const size_t n = std::min(s.size(), N);
        std::memset(Text, 0, N);
        std::memcpy(Text, s.data(), n);
        Length = uint8_t(n);
    }
    bool Empty() const { return Length == 0; }
};

static_assert(sizeof(TShortString<10>) == 11);

// The string[n] field at offset of a record. A length byte above n is read as n; a field that does
// not fit in the record reads as empty and is never written.
inline std::string ShortTextAt(std::span<const uint8_t> record, size_t offset, size_t n)
{
    if (offset + 1 + n > record.size())
        return {};
    const size_t len = std::min<size_t>(record[offset], n);
    return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), len);
}

// Cut to n characters, the rest of the field zero-filled.
inline void SetShortTextAt(std::span<uint8_t> record, size_t offset, size_t n, std::string_view text)
{
    if (offset + 1 + n > record.size())
        return;
    const size_t len = std::min(text.size(), n);
    std::memset(record.data() + offset, 0, n + 1);
    record[offset] = uint8_t(len);
    std::memcpy(record.data() + offset + 1, text.data(), len);
}

// A 16-bit word of a record, little-endian; a word that does not fit in the record reads as 0 and
// is never written.
inline uint16_t RecordWord(std::span<const uint8_t> record, size_t offset)
{
    if (offset + 2 > record.size())
        return 0;
    return uint16_t(record[offset] | (record[offset + 1] << 8));
}

inline void SetRecordWord(std::span<uint8_t> record, size_t offset, uint16_t value)
{
    if (offset + 2 > record.size())
        return;
    record[offset] = uint8_t(value);
    record[offset + 1] = uint8_t(value >> 8);
}
