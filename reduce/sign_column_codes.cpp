// The numbers of single sign columns.
#include "reduce/sign_column_codes.h"

int32_t SignColumnCode(const SignMasks& masks, int matches)
{
    const uint16_t all = uint16_t((1u << matches) - 1);
    if ((masks[0] | masks[1] | masks[2]) != all || (masks[0] & masks[1]) || (masks[0] & masks[2]) ||
        (masks[1] & masks[2]))
        return -1;
    uint32_t code = 0;
    for (int j = 0; j < matches; ++j) {
        const uint16_t bit = uint16_t(1u << j);
        const uint32_t digit = (masks[1] & bit) ? 1 : (masks[2] & bit) ? 2 : 0;
        code += digit * PowersOfThree[size_t(j)];
    }
    return int32_t(code);
}

SignMasks SignColumnMasks(uint32_t code, int matches)
{
    SignMasks masks{};
    for (int j = 0; j < matches; ++j, code /= 3)
        masks[code % 3] |= uint16_t(1u << j);
    return masks;
}

uint32_t SignBallSize(int matches, int radius)
{
    // Sum over k of C(matches, k) 2^k.
    uint64_t total = 0;
    uint64_t choose = 1;
    for (int k = 0; k <= radius && k <= matches; ++k) {
        total += choose << k;
        choose = choose * uint64_t(matches - k) / uint64_t(k + 1);
    }
    return uint32_t(total);
}
