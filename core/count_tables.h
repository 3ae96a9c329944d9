// Column counts that the expansion, the reports and the checks read instead of computing them:
// the columns of a sign system by doubles and triples, C(n, 8) for Totogol, and small binomials.
#pragma once

#include <array>
#include <cstdint>

namespace count_tables_detail {

constexpr std::array<std::array<int32_t, 14>, 14> MakeSystemColumns()
{
    std::array<std::array<int32_t, 14>, 14> table{};
    for (int d = 0; d <= 13; ++d)
        for (int t = 0; d + t <= 13; ++t) {
            int32_t v = 1;
            for (int i = 0; i < d; ++i)
                v *= 2;
            for (int i = 0; i < t; ++i)
                v *= 3;
            table[d][t] = v;
        }
    return table;
}

constexpr int32_t Binomial(int n, int k)
{
    int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return int32_t(r);
}

constexpr std::array<int32_t, 25> MakeTotogolCounts()
{
    std::array<int32_t, 25> table{};
    for (int n = 8; n <= 32; ++n)
        table[n - 8] = Binomial(n, 8);
    return table;
}

}  // namespace count_tables_detail

// [d][t]: the columns of a Totocalcio or Totip system with d doubles and t triples, 2^d x 3^t;
// entries with d + t > 13 are 0 and never read.
inline constexpr std::array<std::array<int32_t, 14>, 14> SystemColumnsTable =
    count_tables_detail::MakeSystemColumns();
// The engine's name for the same table.
inline constexpr const auto& SignColumnCounts = SystemColumnsTable;

// Entry n-8 is C(n, 8), the columns of a Totogol forecast of n matches, n = 8..32.
inline constexpr std::array<int32_t, 25> TotogolColumnCounts = count_tables_detail::MakeTotogolCounts();

// C(n, 6) for n = 6..10 numbers of a full Enalotto system (entry n-6).
inline constexpr std::array<int32_t, 5> EnalottoFullSystemColumns = {1, 7, 28, 84, 210};

// C(k, 2) for k = 2..7 numbers (entry k-2).
inline constexpr std::array<uint8_t, 6> PairsInNumbers = {1, 3, 6, 10, 15, 21};
