// Single sign columns as numbers: the sign of match j (1, X, 2 read as 0, 1, 2) is the j-th ternary
// digit, so each column of 13 (12) matches has its own entry in a table of 3^13 (3^12) entries, and
// the columns within a number of differences of a column are reached by changing digits.
#pragma once

#include <array>
#include <cstdint>

#include "core/sign_columns.h"

constexpr std::array<uint32_t, 14> PowersOfThree = {1,      3,      9,       27,      81,      243,     729,
                                                     2187,   6561,   19683,   59049,   177147,  531441,  1594323};

// The number of single columns of a game's matches.
constexpr uint32_t SignCodeSpace(int matches)
{
    return PowersOfThree[size_t(matches)];
}

// The number of a single column: -1 when the masks are not one sign on each of the matches (a
// multiple column, a match without a sign, a bit past the last match).
int32_t SignColumnCode(const SignMasks& masks, int matches);
SignMasks SignColumnMasks(uint32_t code, int matches);

// The digits of a column's number, match 1 first.
struct SignDigits {
    std::array<uint8_t, 13> Digit{};
    SignDigits(uint32_t code, int matches)
    {
        for (int j = 0; j < matches; ++j, code /= 3)
            Digit[size_t(j)] = uint8_t(code % 3);
    }
};

// How many columns lie within radius differences of a column.
uint32_t SignBallSize(int matches, int radius);

// Calls visit(code, differences, changedAt, changedTo) once for every column within radius
// differences of the column: changedAt[k] and changedTo[k], k < differences, are the matches
// (0-based, ascending) where it differs and its digits there. The first three levels are plain
// loops, the rest a recursion.
namespace sign_codes_detail {
struct BallSteps {
    std::array<std::array<int32_t, 2>, 13> Delta{};
    std::array<std::array<uint8_t, 2>, 13> To{};
    BallSteps(uint32_t code, int matches)
    {
        const SignDigits digits(code, matches);
        for (int j = 0; j < matches; ++j) {
            int k = 0;
            for (int s = 0; s < 3; ++s)
                if (s != digits.Digit[size_t(j)]) {
                    Delta[size_t(j)][size_t(k)] = (s - int(digits.Digit[size_t(j)])) * int32_t(PowersOfThree[size_t(j)]);
                    To[size_t(j)][size_t(k)] = uint8_t(s);
                    ++k;
                }
        }
    }
};

template <class F>
void Deeper(const BallSteps& steps, int matches, int start, int left, uint32_t code, int depth, uint8_t* at,
            uint8_t* to, F& visit)
{
    for (int j = start; j < matches; ++j)
        for (int k = 0; k < 2; ++k) {
            at[depth] = uint8_t(j);
            to[depth] = steps.To[size_t(j)][size_t(k)];
            const uint32_t c = uint32_t(int32_t(code) + steps.Delta[size_t(j)][size_t(k)]);
            visit(c, depth + 1, static_cast<const uint8_t*>(at), static_cast<const uint8_t*>(to));
            if (left > 1)
                Deeper(steps, matches, j + 1, left - 1, c, depth + 1, at, to, visit);
        }
}
}  // namespace sign_codes_detail

template <class F>
void ForEachSignColumnWithin(uint32_t code, int matches, int radius, F&& visit)
{
    using namespace sign_codes_detail;
    std::array<uint8_t, 16> at{}, to{};
    const uint8_t* a = at.data();
    const uint8_t* t = to.data();
    visit(code, 0, a, t);
    if (radius < 1)
        return;
    const BallSteps steps(code, matches);
    for (int j1 = 0; j1 < matches; ++j1)
        for (int k1 = 0; k1 < 2; ++k1) {
            at[0] = uint8_t(j1);
            to[0] = steps.To[size_t(j1)][size_t(k1)];
            const uint32_t c1 = uint32_t(int32_t(code) + steps.Delta[size_t(j1)][size_t(k1)]);
            visit(c1, 1, a, t);
            if (radius < 2)
                continue;
            for (int j2 = j1 + 1; j2 < matches; ++j2)
                for (int k2 = 0; k2 < 2; ++k2) {
                    at[1] = uint8_t(j2);
                    to[1] = steps.To[size_t(j2)][size_t(k2)];
                    const uint32_t c2 = uint32_t(int32_t(c1) + steps.Delta[size_t(j2)][size_t(k2)]);
                    visit(c2, 2, a, t);
                    if (radius < 3)
                        continue;
                    for (int j3 = j2 + 1; j3 < matches; ++j3)
                        for (int k3 = 0; k3 < 2; ++k3) {
                            at[2] = uint8_t(j3);
                            to[2] = steps.To[size_t(j3)][size_t(k3)];
                            const uint32_t c3 = uint32_t(int32_t(c2) + steps.Delta[size_t(j3)][size_t(k3)]);
                            visit(c3, 3, a, t);
                            if (radius > 3)
                                Deeper(steps, matches, j3 + 1, radius - 3, c3, 3, at.data(), to.data(), visit);
                        }
                }
        }
}
