// A text field of a record as it lies in memory and in files: a length byte and N characters, N + 1
// bytes whatever the length; the characters past the length carry no meaning.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/stream.h"

template <size_t N>
struct TShortText {
    static_assert(N >= 1 && N <= 255);
    static constexpr size_t Capacity = N;

    uint8_t Length = 0;
    std::array<char, N> Chars{};

    // A length byte above N, from a file of another program, counts as N.
    size_t Size() const { return std::min<size_t>(Length, N); }
    std::string Text() const { return std::string(Chars.data(), Size()); }
    char At(size_t i) const { return i < Size() ? Chars[i] : '\0'; }
    // The text cut to N characters; the rest of the field is cleared.
    void Assign(std::string_view text)
    {
        Chars.fill('\0');
        size_t n = std::min(text.size(), N);
        std::copy_n(text.data(), n, Chars.data());
        Length = uint8_t(n);
    }
    void Clear() { Assign({}); }

    void Read(TStream& s) { Assign(s.ReadString(N)); }
    void Write(TStream& s) const { s.WriteString(Text(), N); }

    friend bool operator==(const TShortText& a, const TShortText& b) { return a.Text() == b.Text(); }
};

// Reads and writes an array of fields in order.
template <class T, size_t Count>
void ReadFields(TStream& s, std::array<T, Count>& fields)
{
    for (T& f : fields) f.Read(s);
}

template <class T, size_t Count>
void WriteFields(TStream& s, const std::array<T, Count>& fields)
{
    for (const T& f : fields) f.Write(s);
}
