// The Enalotto slips drivers as the dispatch table knows them: each driver bound to its name, with
// what its printers take of the offsets of a print (the columns a slip holds are checked by the
// drivers, as the two-group slips cost by them).
#include "slips/enalotto_slip_drivers.h"

namespace {

constexpr TSlipSettingRange Byte{0, 255};
// A top move of one line feed, or of two above 255.
constexpr TSlipSettingRange TopMove{0, 510};
// A number written in decimal.
constexpr TSlipSettingRange Decimal{0, 32767};

TSlipSettingLimits Limits(std::optional<TSlipSettingRange> left, std::optional<TSlipSettingRange> top,
                          std::optional<TSlipSettingRange> pitch)
{
    return {left, top, pitch, 0};
}

// The standard slip feeds 6 steps less than the row pitch over its box row; the form-6 slip 2 more
// after each panel and the form-6 receipt one and a half row pitches, in one byte.
TSlipSettingLimits LengthwiseLimits(int)
{
    return Limits(Byte, TopMove, TSlipSettingRange{6, 255});
}

TSlipSettingLimits LengthwiseForm6Limits(int)
{
    return Limits(Byte, TopMove, TSlipSettingRange{0, 170});
}

// Across, the form-6 slip feeds one step more than the row pitch after every third place.
TSlipSettingLimits AcrossLimits(int)
{
    return Limits(Byte, TopMove, Byte);
}

TSlipSettingLimits AcrossForm6Limits(int)
{
    return Limits(Byte, TopMove, TSlipSettingRange{0, 254});
}

// PCL takes decimal numbers; the short line is one step less than the row pitch, the form-6 receipt
// one and a half row pitches.
TSlipSettingLimits HPLimits(int)
{
    return Limits(Decimal, Decimal, TSlipSettingRange{1, 32766});
}

TSlipSettingLimits HPForm6Limits(int)
{
    return Limits(Decimal, Decimal, TSlipSettingRange{1, 21844});
}

// The slip is ejected with a feed of 221 less the top offset.
TSlipSettingLimits SprintLimits(int)
{
    return Limits(Byte, TSlipSettingRange{0, 221}, Byte);
}

// The terminal takes the offsets as one byte each.
TSlipSettingLimits VeloxLimits(int)
{
    return Limits(Byte, Byte, std::nullopt);
}

}  // namespace

void FillEnalottoSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsCanonBJEnalotto", &PrintSlipsCanonBJEnalotto);
    table.BindLimits("PrintSlipsCanonBJEnalotto", &LengthwiseLimits);
    table.Bind("PrintSlipsCanonBJForm6Enalotto", &PrintSlipsCanonBJForm6Enalotto);
    table.BindLimits("PrintSlipsCanonBJForm6Enalotto", &LengthwiseForm6Limits);
    table.Bind("PrintSlipsVerticalEnalotto", &PrintSlipsVerticalEnalotto);
    table.BindLimits("PrintSlipsVerticalEnalotto", &LengthwiseLimits);
    table.Bind("PrintSlipsVerticalForm6Enalotto", &PrintSlipsVerticalForm6Enalotto);
    table.BindLimits("PrintSlipsVerticalForm6Enalotto", &LengthwiseForm6Limits);
    table.Bind("PrintSlipsHorizontalEnalotto", &PrintSlipsHorizontalEnalotto);
    table.BindLimits("PrintSlipsHorizontalEnalotto", &AcrossLimits);
    table.Bind("PrintSlipsHorizontalForm6Enalotto", &PrintSlipsHorizontalForm6Enalotto);
    table.BindLimits("PrintSlipsHorizontalForm6Enalotto", &AcrossForm6Limits);
    table.Bind("PrintSlipsHPVerticalEnalotto", &PrintSlipsHPVerticalEnalotto);
    table.BindLimits("PrintSlipsHPVerticalEnalotto", &HPLimits);
    table.Bind("PrintSlipsHPVerticalForm6Enalotto", &PrintSlipsHPVerticalForm6Enalotto);
    table.BindLimits("PrintSlipsHPVerticalForm6Enalotto", &HPForm6Limits);
    table.Bind("PrintSlipsHPHorizontalEnalotto", &PrintSlipsHPHorizontalEnalotto);
    table.BindLimits("PrintSlipsHPHorizontalEnalotto", &HPLimits);
    table.Bind("PrintSlipsHPHorizontalForm6Enalotto", &PrintSlipsHPHorizontalForm6Enalotto);
    table.BindLimits("PrintSlipsHPHorizontalForm6Enalotto", &HPLimits);
    table.Bind("PrintSlipsSprint900Enalotto", &PrintSlipsSprint900Enalotto);
    table.BindLimits("PrintSlipsSprint900Enalotto", &SprintLimits);
    table.Bind("PrintSlipsSprint900Form6Enalotto", &PrintSlipsSprint900Form6Enalotto);
    table.BindLimits("PrintSlipsSprint900Form6Enalotto", &SprintLimits);
    table.Bind("PrintSlipsVeloxEnalotto", &PrintSlipsVeloxEnalotto);
    table.BindLimits("PrintSlipsVeloxEnalotto", &VeloxLimits);
    table.Bind("PrintSlipsVeloxForm6Enalotto", &PrintSlipsVeloxForm6Enalotto);
    table.BindLimits("PrintSlipsVeloxForm6Enalotto", &VeloxLimits);
}
