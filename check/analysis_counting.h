// Adding one to a counter of a collector's table: a value past the table's end is counted in its last
// cell, so that no measure ever writes outside its table; and the bit count of a 16-bit mask by table,
// which the collectors take for every column.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<uint8_t, 256> BitsOfByte = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned b = v; b != 0; b &= b - 1)
            ++t[v];
    return t;
}();

inline int BitCount16(unsigned mask)
{
    return BitsOfByte[mask & 0xFF] + BitsOfByte[(mask >> 8) & 0xFF];
}

template <class T, size_t N>
inline void CountAt(std::array<T, N>& table, int value)
{
    const size_t at = size_t(unsigned(value));
    ++table[at < N ? at : N - 1];
}
