// The payout conditions of Totocalcio and Totip as the column tests read them: the first category
// on the scaled logarithms of the percentages, the second on real probabilities, each with its three
// sections (played payout, technical payout, convenience) of up to five bands on a Link.
#pragma once

#include <array>
#include <cstdint>

#include "expand/sign_conditions.h"

// Their numbers among the sign games' conditions.
constexpr int ConditionFirstCategoryPayouts1X2 = 30;
constexpr int ConditionSecondCategoryPayouts1X2 = 31;

constexpr int PayoutBandsMax = 5;
// The sections in the order they are tested.
enum PayoutSection1X2 : int { PayoutPlayed = 0, PayoutTechnical = 1, PayoutConvenience = 2 };

// Per sign 1, X, 2 a value of every set of matches 1..8 (the low byte of its mask) and 9..13 (the
// high byte), summed or multiplied over the matches of the set.
template <class T>
struct TSignMaskTables {
    std::array<std::array<T, 256>, 3> Low{};
    std::array<std::array<T, 32>, 3> High{};

    T SumOf(const SignMasks& column) const
    {
        T sum = 0;
        for (size_t s = 0; s < 3; ++s)
            sum += Low[s][column[s] & 0xFF] + High[s][(column[s] >> 8) & 0x1F];
        return sum;
    }
    T ProductOf(const SignMasks& column) const
    {
        T product = 1;
        for (size_t s = 0; s < 3; ++s)
            product *= Low[s][column[s] & 0xFF] * High[s][(column[s] >> 8) & 0x1F];
        return product;
    }
};

struct TFirstCategoryPayoutTable {
    // The bands as typed, millions of lire (0 and 99999 for empty limits).
    std::array<double, PayoutBandsMax> PlayedMin{}, PlayedMax{}, TechnicalMin{}, TechnicalMax{};
    // On the scale of the log sums: a higher payout is a smaller sum, so the maximum gives the lower
    // threshold and the minimum the upper one.
    std::array<uint32_t, PayoutBandsMax> PlayedLowerThreshold{}, PlayedUpperThreshold{};
    std::array<uint32_t, PayoutBandsMax> TechnicalLowerThreshold{}, TechnicalUpperThreshold{};
    std::array<int32_t, PayoutBandsMax> ConvenienceMinLog{}, ConvenienceMaxLog{};
    // Sums of Round(10,000,000 x ln percentage).
    TSignMaskTables<uint32_t> PlayedLog;
    TSignMaskTables<uint32_t> TechnicalLog;
};

struct TSecondCategoryPayoutTable {
    std::array<double, PayoutBandsMax> PlayedMin{}, PlayedMax{}, TechnicalMin{}, TechnicalMax{};
    // Probabilities of one wrong sign: the maximum gives the lower threshold, the minimum the upper.
    std::array<double, PayoutBandsMax> PlayedLowerThreshold{}, PlayedUpperThreshold{};
    std::array<double, PayoutBandsMax> TechnicalLowerThreshold{}, TechnicalUpperThreshold{};
    std::array<double, PayoutBandsMax> ConvenienceMin{}, ConvenienceMax{};
    // Sums of (100 - p) / p and products of p / 100.
    TSignMaskTables<double> PlayedOdds, TechnicalOdds;
    TSignMaskTables<double> TechnicalProduct, PlayedProduct;
};

template <class T>
struct TCompiledPayouts1X2 {
    T Table{};
    std::array<uint16_t, 3> BandCounts{};
    std::array<uint8_t, 3> SectionsInUse{};
    std::array<uint8_t, 3> Links{};  // 0..99; 0 is Link 0, a Link like any other
};

using TCompiledFirstCategoryPayouts1X2 = TCompiledPayouts1X2<TFirstCategoryPayoutTable>;
using TCompiledSecondCategoryPayouts1X2 = TCompiledPayouts1X2<TSecondCategoryPayoutTable>;

TCompiledFirstCategoryPayouts1X2& CompiledFirstCategoryPayouts1X2();
TCompiledSecondCategoryPayouts1X2& CompiledSecondCategoryPayouts1X2();

// Per section played, technical, convenience: whether one of its bands holds the column's value
// (false for a section not in use).
std::array<bool, 3> FirstCategorySectionsHeld(const TCompiledFirstCategoryPayouts1X2& compiled, const SignMasks& column);
std::array<bool, 3> SecondCategorySectionsHeld(const TCompiledSecondCategoryPayouts1X2& compiled,
                                               const SignMasks& column);

// Each section in use counts on its Link, held when a band holds the column's value: the Link's
// limits decide.
bool TestFirstCategoryPayouts1X2(ColumnTestContext& ctx);
bool TestSecondCategoryPayouts1X2(ColumnTestContext& ctx);

// Puts the two tests into the table of the sign games' tests.
void RegisterPayoutTests1X2();
