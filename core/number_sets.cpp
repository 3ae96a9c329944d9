// Packing and unpacking of the number sets of the number games.
#include "core/number_sets.h"

#include <bit>

namespace {

// The N lowest numbers of the set, ascending, 0 after the last.
template <size_t N>
std::array<uint8_t, N> AscendingNumbers(const NumberSetWords& words)
{
    std::array<uint8_t, N> out{};
    size_t n = 0;
    for (int w = 0; w < 6 && n < N; ++w) {
        // Only 15 bits of a word carry numbers; a set bit 15 would otherwise come out as w * 15 +
        // 16, the number that belongs to bit 0 of the next word.
        unsigned bits = words[w] & 0x7FFFu;
        while (bits != 0 && n < N) {
            // Bit 4 of word 2 gives 2 * 15 + 4 + 1 = 35.
            out[n++] = uint8_t(w * 15 + std::countr_zero(bits) + 1);
            // Clears the lowest set bit, so the next pass finds the next higher number and the
            // loop ends at 0.
            bits &= bits - 1;
        }
    }
    return out;
}

}  // namespace

NumberSetWords NumbersToBitWords(const NumberListBytes& list, int count)
{
    NumberSetWords words{};
    // Clamped so that list[i] stays inside the array; a negative count gives an empty set.
    const int n = count < 0 ? 0 : (count > NumberListSize ? NumberListSize : count);
    for (int i = 0; i < n; ++i)
        AddNumberToSet(words, list[i]);
    return words;
}

PositionBytes BitWordsToNumberBytes(const NumberSetWords& words)
{
    return AscendingNumbers<13>(words);
}

NumberListBytes BitWordsToNumbers(const NumberSetWords& words)
{
    return AscendingNumbers<NumberListSize>(words);
}

void WriteNumberSetRecord(const NumberSetWords& words, std::span<uint8_t, NumberSetRecordSize> out)
{
    for (size_t i = 0; i < words.size(); ++i) {
        out[2 * i] = uint8_t(words[i] & 0xFF);
        out[2 * i + 1] = uint8_t(words[i] >> 8);
    }
}

NumberSetWords ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize> in)
{
    NumberSetWords words{};
    // The words are taken as stored, bit 15 included, which AscendingNumbers masks out later.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_t(in[2 * i] | (in[2 * i + 1] << 8));
    return words;
}
