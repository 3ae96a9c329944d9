// Totogol columns as the reduction and the condensation handle them: a column is the 32-bit set of its
// boxes (box b at bit b-1), numbered among the C(32, 8) columns of eight boxes, and the columns
// within a few boxes of another are walked without scanning every column.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/sign_columns.h"

// The buffered record's masks (boxes 1..16, 17..32) as one set, and back.
constexpr uint32_t TotogolSetOf(const SignMasks& masks)
{
    return uint32_t(masks[0]) | (uint32_t(masks[1]) << 16);
}
constexpr SignMasks TotogolMasksOf(uint32_t set)
{
    return {uint16_t(set & 0xFFFF), uint16_t(set >> 16), 0};
}

// The columns of eight boxes, C(32, 8).
constexpr uint32_t TotogolColumnSpace = 10518300;

// The number 0..C(32, 8)-1 of a set of exactly eight boxes (the colexicographic rank).
uint32_t TotogolColumnNumber(uint32_t set);

// Calls f(column, d) for the column itself (d = 0) and for every column that holds all but d of its
// eight boxes and d others, d = 1..radius, d ascending.
template <class F>
void ForEachTotogolColumnWithin(uint32_t set, int radius, F&& f)
{
    std::array<uint32_t, 8> in{};
    std::array<uint32_t, 24> out{};
    int ni = 0, no = 0;
    for (int b = 0; b < 32; ++b) {
        const uint32_t bit = uint32_t(1) << b;
        if (set & bit) {
            if (ni < 8)
                in[size_t(ni++)] = bit;
        } else if (no < 24) {
            out[size_t(no++)] = bit;
        }
    }
    f(set, 0);
    // d boxes taken out and d put in, each chosen in ascending order.
    for (int d = 1; d <= radius && d <= ni && d <= no; ++d) {
        std::array<int, 8> a{};
        for (int i = 0; i < d; ++i)
            a[size_t(i)] = i;
        for (;;) {
            uint32_t removed = 0;
            for (int i = 0; i < d; ++i)
                removed |= in[size_t(a[size_t(i)])];
            std::array<int, 8> c{};
            for (int i = 0; i < d; ++i)
                c[size_t(i)] = i;
            for (;;) {
                uint32_t added = 0;
                for (int i = 0; i < d; ++i)
                    added |= out[size_t(c[size_t(i)])];
                f((set & ~removed) | added, d);
                int i = d - 1;
                while (i >= 0 && c[size_t(i)] == no - d + i)
                    --i;
                if (i < 0)
                    break;
                ++c[size_t(i)];
                for (int j = i + 1; j < d; ++j)
                    c[size_t(j)] = c[size_t(j - 1)] + 1;
            }
            int i = d - 1;
            while (i >= 0 && a[size_t(i)] == ni - d + i)
                --i;
            if (i < 0)
                break;
            ++a[size_t(i)];
            for (int j = i + 1; j < d; ++j)
                a[size_t(j)] = a[size_t(j - 1)] + 1;
        }
    }
}

// How many columns lie within radius boxes of a column, the column itself included.
uint32_t TotogolColumnsWithin(int radius);

// A bit for every column of eight boxes.
class TotogolColumnBits {
public:
    void Clear() { bits_.assign((TotogolColumnSpace + 63) / 64, 0); }
    bool Empty() const { return bits_.empty(); }
    void Set(uint32_t number) { bits_[number >> 6] |= uint64_t(1) << (number & 63); }
    bool Test(uint32_t number) const { return (bits_[number >> 6] >> (number & 63)) & 1; }

private:
    std::vector<uint64_t> bits_;
};
