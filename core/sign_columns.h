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

// The bits of a byte spread one to a byte of a 64-bit word: bit k of b becomes byte k, 0 or 1. The
// byte is copied into all eight, byte k keeps its bit k, and adding 7Fh to each moves that bit to
// bit 7 of its own byte without a carry into the next.
constexpr uint64_t SpreadBitsToBytes(unsigned b)
{
    const uint64_t kept = (uint64_t(b & 0xFFu) * 0x0101010101010101ull) & 0x8040201008040201ull;
    return ((kept + 0x7F7F7F7F7F7F7F7Full) >> 7) & 0x0101010101010101ull;
}

// Every one of the 13 positions, whatever the game (the masks' bits past them are ignored): eight
// positions at a time, each sign's bits spread to the bytes and the three signs laid over each other.
constexpr PositionBytes UnpackSignPlanes(const SignMasks& masks)
{
    auto positions = [&masks](int shift, unsigned keep) {
        return SpreadBitsToBytes((masks[SignOne] >> shift) & keep) |
               (SpreadBitsToBytes((masks[SignX] >> shift) & keep) << 1) |
               (SpreadBitsToBytes((masks[SignTwo] >> shift) & keep) << 2);
    };
    const uint64_t low = positions(0, 0xFF), high = positions(8, 0x1F);
    PositionBytes bytes{};
    for (int p = 0; p < 8; ++p)
        bytes[size_t(p)] = uint8_t(low >> (8 * p));
    for (int p = 8; p < MaxSignPositions; ++p)
        bytes[size_t(p)] = uint8_t(high >> (8 * (p - 8)));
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
