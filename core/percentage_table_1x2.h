// The numbers the conditions, checks and payout estimate of Totocalcio and Totip read, derived from
// the weekly data's played (public's) and technical (experts') percentages of the current sign game.
#pragma once

#include <array>
#include <cstdint>

// Indexes of a sign slot: by the sign's bit value 1 (sign 1), 2 (X), 4 (sign 2) less one; entry 2
// (bit value 3) is not used.
constexpr int SignSlot1 = 0;
constexpr int SignSlotX = 1;
constexpr int SignSlot2 = 3;

template <class T>
using TSignSlots = std::array<std::array<T, 4>, 13>;

struct TPercentageTable1X2 {
    // Row r at index r-1; signs 1, X, 2 at 0, 1, 2.
    std::array<std::array<uint8_t, 3>, 13> PlayedValue{};
    std::array<std::array<uint8_t, 3>, 13> TechnicalValue{};
    // ln(p) x 10000000 rounded.
    TSignSlots<int32_t> PlayedLn{};
    TSignSlots<int32_t> TechnicalLn{};
    // 1000 x log10(t) rounded; signs 1, X, 2 at 0, 1, 2.
    std::array<std::array<int16_t, 3>, 13> TechnicalLog{};
    TSignSlots<double> PlayedOdds{};      // (100 - p) / p
    TSignSlots<double> TechnicalOdds{};   // (100 - t) / t
    TSignSlots<double> PlayedShare{};     // p / 100
    TSignSlots<double> TechnicalShare{};  // t / 100
    TSignSlots<double> Convenience{};     // t / p, 0 without played percentages
    // Over the rows: the row's smallest and largest technical percentage and TechnicalLog.
    int16_t MinTechnicalSum = 0;
    int16_t MaxTechnicalSum = 0;
    int16_t MinLogSum = 0;
    int16_t MaxLogSum = 0;
};

TPercentageTable1X2& PercentageTable1X2();

// The ranks of the signs by technical percentage: [rank B, V, S][sign 1, X, 2], bit r-1 for row r.
// B is the sign with the largest percentage (ties go to 1, then X), S the one with the smallest
// (ties go to 2, then X), V the remaining one.
using TBVSRankRows = std::array<std::array<uint16_t, 3>, 3>;
constexpr int RankB = 0;
constexpr int RankV = 1;
constexpr int RankS = 2;

TBVSRankRows& BVSRankRows();

// The slot index of sign 0 (1), 1 (X), 2 (sign 2).
constexpr int SignSlotOf(int sign)
{
    return sign == 0 ? SignSlot1 : sign == 1 ? SignSlotX : SignSlot2;
}
