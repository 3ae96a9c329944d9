// The set of single sign columns by neighbourhoods.
#include "reduce/sign_column_set.h"

#include <algorithm>

namespace {

// For each column of three matches, the columns of three matches within 0, 1, 2 and 3 differences
// of it, as bits of a word.
struct LowNeighbourhoods {
    std::array<std::array<uint32_t, 4>, 27> Within{};
    constexpr LowNeighbourhoods()
    {
        for (uint32_t a = 0; a < 27; ++a)
            for (uint32_t b = 0; b < 27; ++b) {
                int differences = 0;
                for (uint32_t x = a, y = b, j = 0; j < 3; ++j, x /= 3, y /= 3)
                    differences += x % 3 != y % 3;
                for (int r = differences; r < 4; ++r)
                    Within[a][size_t(r)] |= uint32_t(1) << b;
            }
    }
};

constexpr LowNeighbourhoods Low{};

}  // namespace

void SignColumnSet::Clear(int matches)
{
    matches_ = matches;
    words_.assign(SignCodeSpace(matches) / 27, 0);
}

void SignColumnSet::AddWithin(uint32_t code, int radius)
{
    if (radius < 0)
        return;
    const uint32_t high = code / 27;
    const std::array<uint32_t, 4>& low = Low.Within[code % 27];
    uint32_t* const words = words_.data();
    // A word as far as d differences on the other matches takes the columns within radius - d on
    // the first three.
    ForEachSignColumnWithin(SignSteps(high, matches_ - 3), high, radius, [&low, words, radius](uint32_t h, int d, SignPath) {
        words[h] |= low[size_t(std::min(radius - d, 3))];
    });
}
