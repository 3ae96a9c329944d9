// Sign columns of Totocalcio and Totip: three 16-bit masks (signs 1, X, 2; bit i = position i+1)
// and their per-position form, one sign-set byte per position (bit 0 "1", bit 1 "X", bit 2 "2").
#pragma once

#include <array>
#include <cstdint>
#include <span>

enum SignIndex : int { SignOne = 0, SignX = 1, SignTwo = 2 };

// Per-position sign sets as one byte each: 1 "1", 2 "X", 4 "2", 3 "1X", 5 "12", 6 "X2", 7 "1X2".
enum SignSetBits : uint8_t { SignBitOne = 1, SignBitX = 2, SignBitTwo = 4, SignBitsAll = 7 };

// The masks of signs 1, X and 2. Also the three words of a Totogol box set (totogol_boxes.h).
using SignMasks = std::array<uint16_t, 3>;

// Thirteen bytes, position p in element p-1: sign sets, or an ascending list of boxes or numbers.
using PositionBytes = std::array<uint8_t, 13>;

constexpr int MaxSignPositions = 13;

// Every one of the 13 positions, whatever the game.
constexpr PositionBytes UnpackSignPlanes(const SignMasks& masks)
{
    PositionBytes bytes{};
    for (int p = 0; p < MaxSignPositions; ++p)
        bytes[p] = uint8_t(((masks[SignOne] >> p) & 1) | (((masks[SignX] >> p) & 1) << 1) |
                           (((masks[SignTwo] >> p) & 1) << 2));
    return bytes;
}

// Positions 1..positionCount (at most 13); the bytes past them are ignored.
constexpr SignMasks PackSignPlanes(const PositionBytes& bytes, int positionCount)
{
    SignMasks masks{};
    const int count = positionCount < 0 ? 0 : (positionCount > MaxSignPositions ? MaxSignPositions : positionCount);
    for (int p = 0; p < count; ++p) {
        const uint16_t bit = uint16_t(1u << p);
        if (bytes[p] & SignBitOne)
            masks[SignOne] |= bit;
        if (bytes[p] & SignBitX)
            masks[SignX] |= bit;
        if (bytes[p] & SignBitTwo)
            masks[SignTwo] |= bit;
    }
    return masks;
}

// The 6-byte record of a sign or Totogol column in a column file: three little-endian words.
constexpr size_t ThreeWordRecordSize = 6;
void WriteThreeWordRecord(const SignMasks& words, std::span<uint8_t, ThreeWordRecordSize> out);
SignMasks ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize> in);
