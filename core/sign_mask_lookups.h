// Lookups of 13-bit sign masks that need no building: fixed at compile time, so the column metrics
// can read them from anywhere (studies, analysis, tests) before or without the start-up tables.
#pragma once

#include <array>
#include <cstdint>

namespace SignMaskLookups {

constexpr int Entries = 8192;

// The longest run of consecutive set bits of a 13-bit mask (0 for the empty mask).
inline constexpr std::array<uint8_t, Entries> LongestRun = [] {
    std::array<uint8_t, Entries> t{};
    for (unsigned m = 0; m < Entries; ++m) {
        int best = 0, current = 0;
        for (int j = 0; j < 13; ++j) {
            current = ((m >> j) & 1u) ? current + 1 : 0;
            best = current > best ? current : best;
        }
        t[m] = uint8_t(best);
    }
    return t;
}();

// The mask with its 13 bits in reverse order: bit i of the entry is bit 12-i of the mask.
inline constexpr std::array<uint16_t, Entries> Reverse13 = [] {
    std::array<uint16_t, Entries> t{};
    for (unsigned m = 0; m < Entries; ++m) {
        unsigned r = 0;
        for (int j = 0; j < 13; ++j)
            if ((m >> j) & 1u)
                r |= 1u << (12 - j);
        t[m] = uint16_t(r);
    }
    return t;
}();

// Window starts are bits of a 12-bit mask (bit s-1 = the window starting at match s). Entry
// [g-2][mask]: how many windows of g matches a walk from the first start takes when each window it
// takes lets it go on only after its last match (the next start at least g further) - the most
// windows of the mask that share no match.
inline constexpr std::array<std::array<uint8_t, 4096>, 3> DisjointWindows = [] {
    std::array<std::array<uint8_t, 4096>, 3> t{};
    for (int g = 2; g <= 4; ++g)
        for (unsigned m = 0; m < 4096; ++m) {
            int count = 0;
            for (int s = 0; s < 12;) {
                if ((m >> s) & 1u) {
                    ++count;
                    s += g;
                } else {
                    ++s;
                }
            }
            t[size_t(g - 2)][m] = uint8_t(count);
        }
    return t;
}();

}  // namespace SignMaskLookups
