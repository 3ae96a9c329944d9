// Adding one to a counter of a collector's table: a value past the table's end is counted in its last
// cell, so that no measure ever writes outside its table.
#pragma once

#include <array>
#include <cstddef>

template <class T, size_t N>
inline void CountAt(std::array<T, N>& table, int value)
{
    const size_t at = size_t(unsigned(value));
    ++table[at < N ? at : N - 1];
}
