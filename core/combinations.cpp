// Binomials in integer arithmetic that stops at a ceiling, so no product can overflow.
#include "core/combinations.h"

#include <algorithm>

namespace {

// min(C(n, k), ceiling) for 0 <= k <= n <= 255 and ceiling < 2^40. Each partial value is
// C(n - k + i, i), which only grows, so once it reaches the ceiling the result does too.
uint64_t BinomialUpTo(int n, int k, uint64_t ceiling)
{
    k = std::min(k, n - k);
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i) {
        r = r * uint64_t(n - k + i) / uint64_t(i);
        if (r >= ceiling)
            return ceiling;
    }
    return std::min(r, ceiling);
}

}  // namespace

int32_t CountCombinations(int n, int k)
{
    if (n < 0 || k < 0 || k > n)
        return 0;
    return int32_t(BinomialUpTo(n, k, uint64_t(CombinationLimit)));
}

int64_t EnalottoSystemCost(int first, int second, int taken, uint16_t costPerColumn)
{
    if (first + second <= 6 || taken < 1 || taken > 5 || first < taken || second < 6 - taken)
        return 0;
    const uint64_t over = uint64_t(EnalottoColumnLimit) + 1;
    const uint64_t columns = BinomialUpTo(second, 6 - taken, over) * BinomialUpTo(first, taken, over);
    if (columns > uint64_t(EnalottoColumnLimit))
        return 0;
    return int64_t(columns) * int64_t(costPerColumn);
}
