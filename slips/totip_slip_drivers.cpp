// The Totip slips drivers as the dispatch table knows them: each driver bound to its name, with what
// its printers take of the settings of a print. A Totip slip has 8 columns: no printer is given more.
#include "slips/totip_slip_drivers.h"

#include "slips/totip_slip_cells.h"
#include "slips/totip_tris_slip_printers.h"

namespace {

TSlipSettingLimits Limits(std::optional<TSlipSettingRange> left, std::optional<TSlipSettingRange> top,
                          std::optional<TSlipSettingRange> pitch)
{
    return {left, top, pitch, TotipSlipColumns};
}

// Lines 8 and 11 two steps shorter.
TSlipSettingLimits HorizontalLimits(int)
{
    return Limits(SlipByte, SlipTopMove, SlipPitchWithRoom(-2));
}
// The lines after some columns three steps longer.
TSlipSettingLimits VerticalLimits(int)
{
    return Limits(SlipByte, SlipTopMove, SlipPitchWithRoom(3));
}
TSlipSettingLimits CanonLimits(int)
{
    return Limits(SlipByte, SlipTopMove, SlipPitchWithRoom(2));
}
// Lines a step shorter after every column.
TSlipSettingLimits HPLimits(int)
{
    return Limits(SlipDecimal, SlipDecimal, TSlipSettingRange{1, 32767});
}
TSlipSettingLimits SpeedyLimits(int)
{
    return Limits(SlipByte, SlipByte, std::nullopt);
}
// The slip ends with a feed of 241 less the top offset; line 6 three steps longer.
TSlipSettingLimits SprintLimits(int)
{
    return Limits(SlipByte, TSlipSettingRange{0, 241}, SlipPitchWithRoom(3));
}
// The terminal takes the offsets as bytes.
TSlipSettingLimits VeloxLimits(int)
{
    return Limits(SlipByte, SlipByte, std::nullopt);
}

}  // namespace

void FillTotipSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsSpeedy1100Totip", &PrintSlipsSpeedy1100Totip);
    table.BindLimits("PrintSlipsSpeedy1100Totip", &SpeedyLimits);
    table.Bind("PrintSlipsCanonBJTotip", &PrintSlipsCanonBJTotip);
    table.BindLimits("PrintSlipsCanonBJTotip", &CanonLimits);
    table.Bind("PrintSlipsHorizontalTotip", &PrintSlipsHorizontalTotip);
    table.BindLimits("PrintSlipsHorizontalTotip", &HorizontalLimits);
    table.Bind("PrintSlipsVerticalTotip", &PrintSlipsVerticalTotip);
    table.BindLimits("PrintSlipsVerticalTotip", &VerticalLimits);
    table.Bind("PrintSlipsVeloxTotip", &PrintSlipsVeloxTotip);
    table.BindLimits("PrintSlipsVeloxTotip", &VeloxLimits);
    table.Bind("PrintSlipsSprint900Totip", &PrintSlipsSprint900Totip);
    table.BindLimits("PrintSlipsSprint900Totip", &SprintLimits);
    table.Bind("PrintSlipsHPVerticalTotip", &PrintSlipsHPVerticalTotip);
    table.BindLimits("PrintSlipsHPVerticalTotip", &HPLimits);
}
