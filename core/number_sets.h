// Lotto and Enalotto number sets: numbers 1..90 in six 15-bit words (number n is bit (n-1) mod 15
// of word (n-1) div 15), and the ascending list of a column's numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/sign_columns.h"

constexpr int HighestNumber = 90;
constexpr int NumberListSize = 10;

using NumberSetWords = std::array<uint16_t, 6>;
// A column's numbers in ascending order, 0 where unused.
using NumberListBytes = std::array<uint8_t, NumberListSize>;

constexpr bool NumberInSet(const NumberSetWords& words, int n)
{
    return n >= 1 && n <= HighestNumber && ((words[(n - 1) / 15] >> ((n - 1) % 15)) & 1) != 0;
}

constexpr void AddNumberToSet(NumberSetWords& words, int n)
{
    if (n >= 1 && n <= HighestNumber)
        words[(n - 1) / 15] |= uint16_t(1u << ((n - 1) % 15));
}

// The first count entries of the list (at most 10); an entry 0 or above 90 sets nothing.
NumberSetWords NumbersToBitWords(const NumberListBytes& list, int count);

// The 13 lowest numbers of the set, ascending, into the 13 bytes.
PositionBytes BitWordsToNumberBytes(const NumberSetWords& words);

// The 10 lowest numbers of the set, ascending (a column holds at most 10).
NumberListBytes BitWordsToNumbers(const NumberSetWords& words);

// The 12-byte record of a Lotto or Enalotto column: six little-endian words.
constexpr size_t NumberSetRecordSize = 12;
void WriteNumberSetRecord(const NumberSetWords& words, std::span<uint8_t, NumberSetRecordSize> out);
NumberSetWords ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize> in);
