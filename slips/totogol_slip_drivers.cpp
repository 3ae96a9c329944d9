// The Totogol slips drivers as the dispatch table knows them: each driver bound to its name, with
// what its printers take of the offsets of a print and the six columns a slip holds.
#include "slips/totogol_slip_drivers.h"

namespace {

constexpr TSlipSettingRange Byte{0, 255};
// A top move of one line feed, or of two above 255.
constexpr TSlipSettingRange TopMove{0, 510};

// Lengthwise the second line of columns 3 and 5 feeds 6 steps more than the row pitch, in one byte.
TSlipSettingLimits LengthwiseLimits(int)
{
    return {Byte, TopMove, TSlipSettingRange{0, 249}, 6};
}

// The Canon's second lines feed 4 steps more than the row pitch.
TSlipSettingLimits CanonLimits(int)
{
    return {Byte, TopMove, TSlipSettingRange{0, 251}, 6};
}

// Across, a row pitch in one byte; the images declare six columns.
TSlipSettingLimits AcrossLimits(int)
{
    return {Byte, TopMove, Byte, 6};
}

// PCL takes decimal numbers; the receipt's name line feeds three steps more than the row pitch.
TSlipSettingLimits HPLimits(int)
{
    return {TSlipSettingRange{0, 32767}, TSlipSettingRange{0, 32767}, TSlipSettingRange{1, 32764}, 6};
}

// The Speedy moves down by the top offset in one byte and places across in 1/60 inch.
TSlipSettingLimits SpeedyLimits(int)
{
    return {Byte, Byte, std::nullopt, 6};
}

// The Sprint's rows start 45 steps left of its head, and the slip is ejected with a feed of 203 less
// the top offset.
TSlipSettingLimits SprintLimits(int)
{
    return {TSlipSettingRange{45, 255}, TSlipSettingRange{0, 203}, Byte, 6};
}

// The terminal takes the offsets as one byte each.
TSlipSettingLimits VeloxLimits(int)
{
    return {Byte, Byte, std::nullopt, 6};
}

}  // namespace

void FillTotogolSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsCanonBJTotogol", &PrintSlipsCanonBJTotogol);
    table.BindLimits("PrintSlipsCanonBJTotogol", &CanonLimits);
    table.Bind("PrintSlipsVerticalTotogol", &PrintSlipsVerticalTotogol);
    table.BindLimits("PrintSlipsVerticalTotogol", &LengthwiseLimits);
    table.Bind("PrintSlipsHorizontalTotogol", &PrintSlipsHorizontalTotogol);
    table.BindLimits("PrintSlipsHorizontalTotogol", &AcrossLimits);
    table.Bind("PrintSlipsHPVerticalTotogol", &PrintSlipsHPVerticalTotogol);
    table.BindLimits("PrintSlipsHPVerticalTotogol", &HPLimits);
    table.Bind("PrintSlipsHPHorizontalTotogol", &PrintSlipsHPHorizontalTotogol);
    table.BindLimits("PrintSlipsHPHorizontalTotogol", &HPLimits);
    table.Bind("PrintSlipsSpeedy1100Totogol", &PrintSlipsSpeedy1100Totogol);
    table.BindLimits("PrintSlipsSpeedy1100Totogol", &SpeedyLimits);
    table.Bind("PrintSlipsSprint900Totogol", &PrintSlipsSprint900Totogol);
    table.BindLimits("PrintSlipsSprint900Totogol", &SprintLimits);
    table.Bind("PrintSlipsVeloxTotogol", &PrintSlipsVeloxTotogol);
    table.BindLimits("PrintSlipsVeloxTotogol", &VeloxLimits);
}
