// The byte form of the three-word column records.
#include "core/sign_columns.h"

// Stores three masks as six bytes and reads them back, low byte first whatever the machine's byte
// order: 0x1234 becomes 34 12, then 0x34 | 0x12 << 8.
void WriteThreeWordRecord(const SignMasks& words, std::span<uint8_t, ThreeWordRecordSize> out)
{
    for (size_t i = 0; i < 3; ++i) {
        out[2 * i] = uint8_t(words[i] & 0xFF);
        out[2 * i + 1] = uint8_t(words[i] >> 8);
    }
}

SignMasks ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize> in)
{
    SignMasks words{};
    for (size_t i = 0; i < 3; ++i)
        words[i] = uint16_t(in[2 * i] | (in[2 * i + 1] << 8));
    return words;
}
