// The Lotto coupon drivers as the dispatch table knows them: each driver bound to its name, with what
// its printer takes of the offsets of a print and the one column a coupon shows.
#include "slips/lotto_coupon_drivers.h"

namespace {

constexpr TSlipSettingRange Byte{0, 255};
// A top move of one line feed, or of two above 255.
constexpr TSlipSettingRange TopMove{0, 510};
// PCL takes decimal numbers; a negative one would be a move back.
constexpr TSlipSettingRange Decimal{0, 32767};

// A coupon shows the first column of its slip: any more would be read and never printed.
constexpr int32_t CouponColumns = 1;

// The Canon places each line with a one-byte offset and feeds each row by the pitch in one byte.
TSlipSettingLimits CanonLimits(int)
{
    return {Byte, TopMove, Byte, CouponColumns};
}

// The generic printers start each line with as many blanks as the left offset.
TSlipSettingLimits GenericVerticalLimits(int)
{
    return {std::nullopt, TopMove, Byte, CouponColumns};
}

TSlipSettingLimits GenericHorizontalLimits(int)
{
    return {std::nullopt, TopMove, Byte, CouponColumns};
}

// Lengthwise the gap after an amount group has a line spacing 6 less than the row pitch.
TSlipSettingLimits HPVerticalLimits(int)
{
    return {Decimal, Decimal, TSlipSettingRange{6, 32767}, CouponColumns};
}

TSlipSettingLimits HPHorizontalLimits(int)
{
    return {Decimal, Decimal, Decimal, CouponColumns};
}

}  // namespace

void FillLottoSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintCouponsCanonBJLotto", &PrintCouponsCanonBJLotto);
    table.BindLimits("PrintCouponsCanonBJLotto", &CanonLimits);
    table.Bind("PrintCouponsGenericHorizontalLotto", &PrintCouponsGenericHorizontalLotto);
    table.BindLimits("PrintCouponsGenericHorizontalLotto", &GenericHorizontalLimits);
    table.Bind("PrintCouponsGenericVerticalLotto", &PrintCouponsGenericVerticalLotto);
    table.BindLimits("PrintCouponsGenericVerticalLotto", &GenericVerticalLimits);
    table.Bind("PrintCouponsHPVerticalLotto", &PrintCouponsHPVerticalLotto);
    table.BindLimits("PrintCouponsHPVerticalLotto", &HPVerticalLimits);
    table.Bind("PrintCouponsHPHorizontalLotto", &PrintCouponsHPHorizontalLotto);
    table.BindLimits("PrintCouponsHPHorizontalLotto", &HPHorizontalLimits);
}
