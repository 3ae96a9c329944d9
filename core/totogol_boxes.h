// Totogol box sets (boxes 1..32) in their encodings: the 32-bit set of the forecast, the filter
// nodes and the weekly data (box b = bit b-1, two 16-bit words), the 15+15+2 words of column files
// and archives, and the 15+16 words of the oldest system files.
#pragma once

#include <cstdint>

#include "core/sign_columns.h"

constexpr int TotogolBoxCount = 32;
constexpr int TotogolColumnBoxes = 8;

// Word 1 bits 0..14 boxes 1..15, word 2 bits 0..14 boxes 16..30, word 3 bits 0..1 boxes 31, 32.
using TotogolColumnWords = SignMasks;

// Box b = bit b-1: boxes 1..16 in the low word, 17..32 in the high word.
using TotogolBoxMask = uint32_t;

constexpr TotogolBoxMask BoxWordsToMask(uint16_t low, uint16_t high)
{
    return TotogolBoxMask(low) | (TotogolBoxMask(high) << 16);
}
constexpr uint16_t MaskLowWord(TotogolBoxMask mask) { return uint16_t(mask & 0xFFFF); }
constexpr uint16_t MaskHighWord(TotogolBoxMask mask) { return uint16_t(mask >> 16); }

constexpr TotogolColumnWords BoxMaskToColumnWords(TotogolBoxMask mask)
{
    return {uint16_t(mask & 0x7FFF), uint16_t((mask >> 15) & 0x7FFF), uint16_t((mask >> 30) & 0x3)};
}

// Bit 15 of the first two words and bits 2..15 of the third hold no box and are ignored.
constexpr TotogolBoxMask ColumnWordsToBoxMask(const TotogolColumnWords& words)
{
    return TotogolBoxMask(words[0] & 0x7FFF) | (TotogolBoxMask(words[1] & 0x7FFF) << 15) |
           (TotogolBoxMask(words[2] & 0x3) << 30);
}

// System files of versions 1 to 6: word 1 bits 0..14 are boxes 1..15, word 2 bits 0..15 boxes
// 16..31 (box 32 cannot be held).
constexpr TotogolBoxMask LegacyBoxWordsToMask(uint16_t word1, uint16_t word2)
{
    return TotogolBoxMask(word1 & 0x7FFF) | (TotogolBoxMask(word2) << 15);
}

// The ascending list of the set boxes in the 13 bytes, 0 after the last; a set of more than 13
// boxes keeps its 13 lowest.
PositionBytes BitsToPositions32(const TotogolColumnWords& words);

// The box numbers of bytes 1..8 as column words; a byte 0 or above 32 sets nothing.
TotogolColumnWords PositionsToBits32(const PositionBytes& boxes);
