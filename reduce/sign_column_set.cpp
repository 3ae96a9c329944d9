// The set of single sign columns by neighbourhoods.
#include "reduce/sign_column_set.h"

#include <algorithm>

void SignColumnSet::Clear(int matches)
{
    matches_ = matches;
    words_.assign(SignCodeSpace(matches) / 27, 0);
}

void SignColumnSet::AddWithin(uint32_t code, int radius)
{
    if (radius < 0)
        return;
    const std::array<uint32_t, 4>& low = SignLow.Within[code % 27];
    uint32_t* const words = words_.data();
    // A word as far as d differences on the other matches takes the columns within radius - d on
    // the first three.
    ForEachSignWordWithin(code, matches_, radius, [&low, words, radius](uint32_t w, int d, SignPath) {
        words[w] |= low[size_t(std::min(radius - d, 3))];
    });
}
