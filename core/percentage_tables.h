// The percentage tables of Totogol, Tris and the number games that their conditions read: each
// percentage as a number and its natural logarithm scaled by 10,000,000 (PercentLogOfZero for 0).
#pragma once

#include <array>
#include <cstdint>

// ln(0.5) x 10,000,000, the logarithm that stands for a percentage of 0.
constexpr int32_t PercentLogOfZero = -6931472;

struct TPercentageTableTotogol {
    // Box b at index b-1.
    std::array<uint8_t, 32> TechnicalPercent{};
    std::array<uint8_t, 32> PlayedPercent{};
    std::array<int32_t, 32> PlayedLn{};
    std::array<int32_t, 32> TechnicalLn{};
};

struct TPercentageTableTris {
    // [placing 1..3 - 1][horse 1..30 - 1].
    std::array<std::array<uint8_t, 30>, 3> TechnicalPercent{};
    std::array<std::array<int32_t, 30>, 3> LogPercent{};
};

struct TPercentageTableLottoEnalotto {
    // Number n at index n-1.
    std::array<uint8_t, 90> Percent{};
    std::array<int32_t, 90> LogPercent{};
};

TPercentageTableTotogol& PercentageTableTotogol();
TPercentageTableTris& PercentageTableTris();
// One table for the game of the two that is current.
TPercentageTableLottoEnalotto& PercentageTableLottoEnalotto();

// ln(p) x 10,000,000 rounded, PercentLogOfZero for p = 0.
int32_t ScaledPercentLog(int p);
