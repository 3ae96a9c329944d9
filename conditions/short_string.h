// A text field of a data record as the dialogs exchange it and the system files store it: a length
// byte and room for n characters (code page 437).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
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
