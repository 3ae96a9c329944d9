// The column scrambling's key, seed and draws.
#include "core/column_scrambling.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen words at a time in two registers of eight lanes: the draws of the even words in one, of the
// odd words in the other, each lane sixteen steps on at a time. The number of words done.
template <int Sign>
__attribute__((target("avx2"))) size_t MoveWordsWide(uint32_t seed, uint8_t* bytes, size_t words)
{
    constexpr size_t Lanes = 16;
    alignas(32) uint32_t even[8], odd[8];
    uint32_t s = seed;
    for (size_t l = 0; l < Lanes; ++l) {
        s = s * kMultiplier + kIncrement;
        (l % 2 == 0 ? even : odd)[l / 2] = s;
    }
    __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(even));
    __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(odd));
    const __m256i mul = _mm256_set1_epi32(int(Advance(1, Lanes) - Advance(0, Lanes)));
    const __m256i add = _mm256_set1_epi32(int(Advance(0, Lanes)));
    const __m256i high = _mm256_set1_epi32(int(0xFFFF0000u));
    size_t w = 0;
    for (; w + Lanes <= words; w += Lanes) {
        __m256i* at = reinterpret_cast<__m256i*>(bytes + 2 * w);
        // each 32-bit pair of words: the even word's draw below, the odd word's above
        const __m256i draws = _mm256_or_si256(_mm256_srli_epi32(a, 16), _mm256_and_si256(b, high));
        const __m256i v = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, Sign > 0 ? _mm256_add_epi16(v, draws) : _mm256_sub_epi16(v, draws));
        a = _mm256_add_epi32(_mm256_mullo_epi32(a, mul), add);
        b = _mm256_add_epi32(_mm256_mullo_epi32(b, mul), add);
    }
    return w;
}

bool WideLanes()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

// Eight words at a time, one lane each, each lane eight steps on at a time. The number of words done.
template <int Sign>
size_t MoveWordsInLanes(uint32_t seed, uint8_t* bytes, size_t words)
{
    constexpr size_t Lanes = 8;
    if (std::endian::native != std::endian::little)
        return 0;
    uint32_t lane[Lanes];
    uint32_t s = seed;
    for (size_t l = 0; l < Lanes; ++l)
        lane[l] = s = s * kMultiplier + kIncrement;
    const uint32_t mul = Advance(1, Lanes) - Advance(0, Lanes);
    const uint32_t add = Advance(0, Lanes);
    size_t w = 0;
    for (; w + Lanes <= words; w += Lanes) {
        uint16_t v[Lanes];
        std::memcpy(v, bytes + 2 * w, sizeof v);
        for (size_t l = 0; l < Lanes; ++l) {
            // a draw below 65536 is the seed's high half
            const uint16_t draw = uint16_t(lane[l] >> 16);
            v[l] = uint16_t(Sign > 0 ? v[l] + draw : v[l] - draw);
            lane[l] = lane[l] * mul + add;
        }
        std::memcpy(bytes + 2 * w, v, sizeof v);
    }
    return w;
}

// The words of count bytes, each moved by its draw (Sign -1 takes the draw off, +1 adds it).
// Returns the seed after the last word. The sequence is taken as interleaved sequences, one a lane,
// so that the draws of neighbouring words do not wait on each other; the lanes' draws are the
// sequence's, word for word.
template <int Sign>
uint32_t MoveWords(uint32_t seed, uint8_t* bytes, size_t count)
{
    const size_t words = count / 2;
    size_t w = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (words >= 16 && WideLanes()) {
        w = MoveWordsWide<Sign>(seed, bytes, words);
        seed = Advance(seed, w);
    }
#endif
    if (words - w >= 8) {
        const size_t done = MoveWordsInLanes<Sign>(seed, bytes + 2 * w, words - w);
        seed = Advance(seed, done);
        w += done;
    }
    TRandom generator(seed);
    for (; w < words; ++w) {
        const uint16_t draw = uint16_t(generator.Below(TColumnScrambler::DrawBound));
        const uint16_t v = uint16_t(bytes[2 * w] | (bytes[2 * w + 1] << 8));
        const uint16_t moved = uint16_t(Sign > 0 ? v + draw : v - draw);
        bytes[2 * w] = uint8_t(moved & 0xFF);
        bytes[2 * w + 1] = uint8_t(moved >> 8);
    }
    return generator.Seed;
}

}  // namespace

void TColumnScrambler::Unscramble(uint8_t* bytes, size_t count)
{
    if (!Active()) return;
    generator_.Seed = MoveWords<-1>(generator_.Seed, bytes, count);
}

void TColumnScrambler::Scramble(uint8_t* bytes, size_t count)
{
    if (!Active()) return;
    generator_.Seed = MoveWords<+1>(generator_.Seed, bytes, count);
}
