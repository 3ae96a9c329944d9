// The column scrambling's key, seed and draws.
#include "core/column_scrambling.h"

namespace {

constexpr uint32_t kMultiplier = 134775813u;
constexpr uint32_t kIncrement = 1u;
constexpr uint16_t kKeyMask = 0x0F80;

uint32_t StartSeed(uint16_t key)
{
    return TColumnScrambler::SeedBase + uint32_t(key) * TColumnScrambler::SeedFactor;
}

// The generator after n steps from seed, by composing the step with itself (the step is the affine
// map x -> a x + c modulo 2^32), so that a far record is reached at once.
uint32_t Advance(uint32_t seed, uint64_t n)
{
    uint32_t mulTotal = 1, addTotal = 0;
    uint32_t mul = kMultiplier, add = kIncrement;
    while (n > 0) {
        if (n & 1) {
            mulTotal = mulTotal * mul;
            addTotal = addTotal * mul + add;
        }
        add = add * (mul + 1);
        mul = mul * mul;
        n >>= 1;
    }
    return seed * mulTotal + addTotal;
}

}  // namespace

uint16_t ColumnFileKeyOf(TGame game, uint16_t flags)
{
    if (game == TGame::Lotto) return 0;
    return uint16_t((flags & kKeyMask) >> 7);
}

uint16_t WithColumnFileKey(uint16_t flags, uint16_t key)
{
    return uint16_t((flags & ~kKeyMask) | ((key & 0x1F) << 7));
}

void TColumnScrambler::Restart(uint16_t key)
{
    key_ = key;
    generator_.Seed = StartSeed(key);
}

void TColumnScrambler::SeekToWord(uint64_t index)
{
    generator_.Seed = Advance(StartSeed(key_), index);
}

void TColumnScrambler::Unscramble(uint8_t* bytes, size_t count)
{
    if (!Active()) return;
    for (size_t i = 0; i + 1 < count; i += 2) {
        uint16_t w = uint16_t(bytes[i] | (bytes[i + 1] << 8));
        w = uint16_t(w - NextDraw());
        bytes[i] = uint8_t(w & 0xFF);
        bytes[i + 1] = uint8_t(w >> 8);
    }
}

void TColumnScrambler::Scramble(uint8_t* bytes, size_t count)
{
    if (!Active()) return;
    for (size_t i = 0; i + 1 < count; i += 2) {
        uint16_t w = uint16_t(bytes[i] | (bytes[i + 1] << 8));
        w = uint16_t(w + NextDraw());
        bytes[i] = uint8_t(w & 0xFF);
        bytes[i + 1] = uint8_t(w >> 8);
    }
}
