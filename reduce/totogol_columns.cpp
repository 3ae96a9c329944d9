// Numbering the Totogol columns.
#include "reduce/totogol_columns.h"

namespace {

// Pascal's triangle, built at compile time, gives both functions their binomials: one sums them to
// rank a column, the other to count neighbours.
constexpr std::array<std::array<uint32_t, 9>, 33> binomials = [] {
    std::array<std::array<uint32_t, 9>, 33> c{};
    for (int n = 0; n <= 32; ++n) {
        c[size_t(n)][0] = 1;
        for (int k = 1; k <= 8 && k <= n; ++k)
            c[size_t(n)][size_t(k)] = c[size_t(n - 1)][size_t(k - 1)] + (k <= n - 1 ? c[size_t(n - 1)][size_t(k)] : 0);
    }
    return c;
}();

}  // namespace

uint32_t TotogolColumnNumber(uint32_t set)
{
    uint32_t number = 0;
    int i = 0;
    // The i-th lowest box, at bit b, adds C(b, i+1): bits 0..7 give 0, bits 0..6 and 8 give C(8,
    // 8) = 1.
    for (uint32_t rest = set; rest != 0 && i < 8; rest &= rest - 1, ++i)
        number += binomials[size_t(std::countr_zero(rest))][size_t(i + 1)];
    return number;
}

uint32_t TotogolColumnsWithin(int radius)
{
    uint32_t n = 0;
    // Radius 1 gives 1 + 8 * 24 = 193.
    for (int d = 0; d <= radius && d <= 8; ++d)
        n += binomials[8][size_t(d)] * binomials[24][size_t(d)];
    return n;
}
