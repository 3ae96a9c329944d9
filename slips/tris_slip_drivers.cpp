// The Tris slips drivers as the dispatch table knows them: each driver bound to its name, with what
// its printers take of the settings of a print. The Sprint 900 has no layout for the Tris tickets:
// its name stays unbound, so the model says that its driver is not there rather than print marks
// that mean nothing.
#include "slips/tris_slip_drivers.h"

#include "slips/totip_tris_slip_printers.h"

namespace {

// Row 8 two steps shorter; the bit image of a row holds two tickets.
TSlipSettingLimits HorizontalLimits(int variant)
{
    return {SlipByte, SlipTopMove, SlipPitchWithRoom(-2), variant == 4 ? 2 : 0};
}
// The last line of each ticket block three steps longer.
TSlipSettingLimits VerticalLimits(int)
{
    return {SlipByte, SlipTopMove, SlipPitchWithRoom(3), 0};
}
// Lines a step shorter after each placing.
TSlipSettingLimits HPLimits(int)
{
    return {SlipDecimal, SlipDecimal, TSlipSettingRange{1, 32767}, 0};
}
// The terminal takes the offsets as bytes.
TSlipSettingLimits VeloxLimits(int)
{
    return {SlipByte, SlipByte, std::nullopt, 0};
}

}  // namespace

void FillTrisSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsCanonBJTris", &PrintSlipsCanonBJTris);
    table.BindLimits("PrintSlipsCanonBJTris", &VerticalLimits);
    table.Bind("PrintSlipsHorizontalTris", &PrintSlipsHorizontalTris);
    table.BindLimits("PrintSlipsHorizontalTris", &HorizontalLimits);
    table.Bind("PrintSlipsVerticalTris", &PrintSlipsVerticalTris);
    table.BindLimits("PrintSlipsVerticalTris", &VerticalLimits);
    table.Bind("PrintSlipsVeloxTris", &PrintSlipsVeloxTris);
    table.BindLimits("PrintSlipsVeloxTris", &VeloxLimits);
    table.Bind("PrintSlipsHPVerticalTris", &PrintSlipsHPVerticalTris);
    table.BindLimits("PrintSlipsHPVerticalTris", &HPLimits);
}
