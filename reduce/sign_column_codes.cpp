// The size of the neighbourhoods of single sign columns.
#include "reduce/sign_column_codes.h"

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
