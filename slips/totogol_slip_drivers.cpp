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

}  // namespace

void FillTotogolSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsVerticalTotogol", &PrintSlipsVerticalTotogol);
    table.BindLimits("PrintSlipsVerticalTotogol", &LengthwiseLimits);
}
