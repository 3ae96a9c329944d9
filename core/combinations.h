// Counting combinations: C(n, k) for the number games, and the price of an Enalotto slip played
// with two groups of numbers.
#pragma once

#include <cstdint>

constexpr int32_t CombinationLimit = 2147483647;
// The columns of a full Enalotto system of 20 numbers, C(20, 6): the most one slip may hold.
constexpr int64_t EnalottoColumnLimit = 38760;

// C(n, k), exact; CombinationLimit when it is that or more; 0 when k > n (there is no way to take
// more numbers than there are).
int32_t CountCombinations(int n, int k);

// The columns of an Enalotto slip taking `taken` numbers of the first group (first numbers) and
// 6 - taken of the second (second numbers), times the cost of one column; 0 unless first + second
// > 6, 1 <= taken <= 5, first >= taken and second >= 6 - taken, and 0 when the columns exceed
// EnalottoColumnLimit.
int64_t EnalottoSystemCost(int first, int second, int taken, uint16_t costPerColumn);
