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

namespace sign_codes_detail {
// Tables that turn masks into numbers and back a few matches at a time, since the passes convert
// every buffered record: the sum of 3^j over the bits of a mask's low byte and of its bits 8..12,
// and the masks of the numbers of matches 1..7 and of matches 8..13.
struct CodeTables {
    std::array<uint32_t, 256> OfLowByte{};
    std::array<uint32_t, 32> OfHighBits{};
    std::array<SignMasks, 2187> MasksOfLow{};
    std::array<SignMasks, 729> MasksOfHigh{};
    constexpr CodeTables()
    {
        for (uint32_t m = 0; m < 256; ++m)
            for (int j = 0; j < 8; ++j)
                if (m & (1u << j))
                    OfLowByte[m] += PowersOfThree[size_t(j)];
        for (uint32_t m = 0; m < 32; ++m)
            for (int j = 0; j < 5; ++j)
                if (m & (1u << j))
                    OfHighBits[m] += PowersOfThree[size_t(j + 8)];
        for (uint32_t n = 0; n < 2187; ++n)
            for (uint32_t j = 0, c = n; j < 7; ++j, c /= 3)
                MasksOfLow[n][c % 3] = uint16_t(MasksOfLow[n][c % 3] | (1u << j));
        for (uint32_t n = 0; n < 729; ++n)
            for (uint32_t j = 0, c = n; j < 6; ++j, c /= 3)
                MasksOfHigh[n][c % 3] = uint16_t(MasksOfHigh[n][c % 3] | (1u << (j + 7)));
    }
};
inline constexpr CodeTables Tables{};

constexpr uint32_t DigitSum(uint16_t mask)
{
    return Tables.OfLowByte[mask & 0xFF] + Tables.OfHighBits[(mask >> 8) & 0x1F];
}

// The masks of all 13 positions: past the game's matches the digits are 0, sign 1.
constexpr SignMasks MasksOf(uint32_t code)
{
    const SignMasks& low = Tables.MasksOfLow[code % 2187];
    const SignMasks& high = Tables.MasksOfHigh[code / 2187 % 729];
    return {uint16_t(low[0] | high[0]), uint16_t(low[1] | high[1]), uint16_t(low[2] | high[2])};
}
}  // namespace sign_codes_detail

// The number of a single column: -1 when the masks are not one sign on each of the matches (a
// multiple column, a match without a sign, a bit past the last match).
constexpr int32_t SignColumnCode(const SignMasks& m, int matches)
{
    const uint16_t all = uint16_t((1u << matches) - 1);
    if ((m[0] | m[1] | m[2]) != all || (m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2]))
        return -1;
    return int32_t(sign_codes_detail::DigitSum(m[1]) + 2 * sign_codes_detail::DigitSum(m[2]));
}

constexpr SignMasks SignColumnMasks(uint32_t code, int matches)
{
    SignMasks m = sign_codes_detail::MasksOf(code);
    m[0] = uint16_t(m[0] & ((1u << matches) - 1));
    return m;
}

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

// The steps from a column to the columns one difference away: for each match, first the change to
// the lower of its other two signs, then to the higher; step s changes match s / 2.
struct SignSteps {
    std::array<uint32_t, 26> Delta{};  // added to the number, modulo 2^32
    std::array<uint8_t, 26> Sign{};    // the sign the step puts on its match
    int Count = 0;
    SignSteps(uint32_t code, int matches)
    {
        const SignDigits digits(code, matches);
        for (int j = 0; j < matches; ++j)
            for (int s = 0; s < 3; ++s)
                if (s != digits.Digit[size_t(j)]) {
                    Delta[size_t(Count)] = uint32_t((s - int(digits.Digit[size_t(j)])) * int32_t(PowersOfThree[size_t(j)]));
                    Sign[size_t(Count)] = uint8_t(s);
                    ++Count;
                }
    }
};

// The steps that lead to a column of a neighbourhood, five bits a step, the last one lowest, so that
// they pass in a register: complete for up to twelve differences.
using SignPath = uint64_t;

// Step k (0-based, in the order taken: ascending matches) of a path of the given length.
constexpr int SignPathStep(SignPath path, int length, int k)
{
    return int((path >> (5 * (length - 1 - k))) & 31);
}

namespace sign_codes_detail {
// The levels of a small neighbourhood are unrolled at compile time; wider ones recurse.
template <int Left, class F>
void WalkSteps(const SignSteps& steps, int first, uint32_t code, SignPath path, int depth, F& visit)
{
    const int count = steps.Count;
    const uint32_t* const delta = steps.Delta.data();
    for (int s = first; s < count; ++s) {
        const uint32_t c = code + delta[s];
        const SignPath p = path << 5 | SignPath(s);
        visit(c, depth + 1, p);
        if constexpr (Left > 1)
            WalkSteps<Left - 1>(steps, (s | 1) + 1, c, p, depth + 1, visit);
    }
}

template <class F>
void WalkStepsFar(const SignSteps& steps, int first, int left, uint32_t code, SignPath path, int depth, F& visit)
{
    for (int s = first; s < steps.Count; ++s) {
        const uint32_t c = code + steps.Delta[size_t(s)];
        const SignPath p = path << 5 | SignPath(s);
        visit(c, depth + 1, p);
        if (left > 1)
            WalkStepsFar(steps, (s | 1) + 1, left - 1, c, p, depth + 1, visit);
    }
}
}  // namespace sign_codes_detail

// Calls visit(code, differences, path) once for every column within radius differences of the
// column whose steps are given (the column itself first), reached by steps on ascending matches.
template <class F>
void ForEachSignColumnWithin(const SignSteps& steps, uint32_t code, int radius, F&& visit)
{
    using namespace sign_codes_detail;
    visit(code, 0, SignPath(0));
    if (radius < 1)
        return;
    switch (radius) {
    case 1:
        return WalkSteps<1>(steps, 0, code, 0, 0, visit);
    case 2:
        return WalkSteps<2>(steps, 0, code, 0, 0, visit);
    case 3:
        return WalkSteps<3>(steps, 0, code, 0, 0, visit);
    case 4:
        return WalkSteps<4>(steps, 0, code, 0, 0, visit);
    default:
        return WalkStepsFar(steps, 0, radius, code, 0, 0, visit);
    }
}

// The same from the column's number and the game's matches.
template <class F>
void ForEachSignColumnWithin(uint32_t code, int matches, int radius, F&& visit)
{
    ForEachSignColumnWithin(SignSteps(code, matches), code, radius, visit);
}
