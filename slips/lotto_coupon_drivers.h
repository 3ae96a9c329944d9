// The Lotto coupon drivers: one column of a Lotto system on the coupon's 90-number grid, with its
// wheels and the stakes of each sorte marked in the amount boxes, lengthwise or across.
#pragma once

#include <array>
#include <cstdint>

#include "slips/slip_drivers.h"

// Canon BJ/BJC lengthwise, the generic printers across and lengthwise, HP DeskJet and LaserJet
// lengthwise and across.
void PrintCouponsCanonBJLotto(const TSlipDriverCall& call);
void PrintCouponsGenericHorizontalLotto(const TSlipDriverCall& call);
void PrintCouponsGenericVerticalLotto(const TSlipDriverCall& call);
void PrintCouponsHPVerticalLotto(const TSlipDriverCall& call);
void PrintCouponsHPHorizontalLotto(const TSlipDriverCall& call);

// The amount boxes of one sorte, from the highest: whether each is marked, each box taking its value
// from what is left of the amount while it is at least the box's value (90000 marks 50000 and 40000).
template <size_t N>
std::array<bool, N> AmountMarks(int64_t amount, const std::array<int32_t, N>& values)
{
    std::array<bool, N> marks{};
    for (size_t i = 0; i < N; ++i)
        if (amount >= values[i]) {
            marks[i] = true;
            amount -= values[i];
        }
    return marks;
}

// The boxes of a line of amounts lengthwise (three groups of five and the 50), and of a sorte across
// (four groups of five).
inline constexpr std::array<int32_t, 16> LengthwiseAmountValues = {50000, 40000, 30000, 20000, 10000, 5000,
                                                                   4000,  3000,  2000,  1000,  500,   400,
                                                                   300,   200,   100,   50};
inline constexpr std::array<int32_t, 20> AcrossAmountValues = {50000, 40000, 30000, 20000, 10000, 5000, 4000,
                                                               3000,  2000,  1000,  500,   400,   300,  200,
                                                               100,   50,    40,    30,    20,    10};
