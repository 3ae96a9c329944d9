// The Totocalcio slips drivers as the dispatch table knows them: each driver bound to its name, with
// what its printers take of the settings of a print.
#include "slips/totocalcio_slip_drivers.h"

namespace {

constexpr TSlipSettingRange Byte{0, 255};
// A top move of one line feed, or of two above 255.
constexpr TSlipSettingRange TopMove{0, 510};
// A number written in decimal.
constexpr TSlipSettingRange Decimal{0, 32767};

TSlipSettingLimits Limits(std::optional<TSlipSettingRange> left, std::optional<TSlipSettingRange> top,
                          std::optional<TSlipSettingRange> pitch, int32_t maxColumns = 0)
{
    return {left, top, pitch, maxColumns};
}

// The generic printer's bit image across holds 12 cells: four columns.
TSlipSettingLimits HorizontalLimits(int variant)
{
    return Limits(Byte, TopMove, Byte, variant == 4 ? 4 : 0);
}

TSlipSettingLimits VerticalLimits(int)
{
    return Limits(Byte, TopMove, Byte);
}

TSlipSettingLimits SpeedyLimits(int)
{
    return Limits(Byte, Byte, std::nullopt);
}

// The blocks of three lines advance the row pitch and 3 more, in one byte.
TSlipSettingLimits CanonLimits(int)
{
    return Limits(Byte, TopMove, TSlipSettingRange{0, 252});
}

// The terminal takes the offsets' low bytes and marks four columns.
TSlipSettingLimits VeloxLimits(int)
{
    return Limits(Byte, Byte, std::nullopt, 4);
}

// The match lines start at the left offset less 45, the slip ends with a feed of 203 less the top
// offset; twelve places a match hold four columns.
TSlipSettingLimits SprintLimits(int)
{
    return Limits(TSlipSettingRange{45, 255}, TSlipSettingRange{0, 203}, std::nullopt, 4);
}

// Lines a step longer than the row pitch, in one byte; a bit image of four columns.
TSlipSettingLimits JetLimits(int)
{
    return Limits(Decimal, TopMove, TSlipSettingRange{0, 254}, 4);
}

// Lines a step shorter and a step longer than the row pitch.
TSlipSettingLimits HPLimits(int)
{
    return Limits(Decimal, Decimal, TSlipSettingRange{1, 32766});
}

}  // namespace

void FillTotocalcioSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsSpeedy1100Totocalcio", &PrintSlipsSpeedy1100Totocalcio);
    table.BindLimits("PrintSlipsSpeedy1100Totocalcio", &SpeedyLimits);
    table.Bind("PrintSlipsCanonBJTotocalcio", &PrintSlipsCanonBJTotocalcio);
    table.BindLimits("PrintSlipsCanonBJTotocalcio", &CanonLimits);
    table.Bind("PrintSlipsHorizontalTotocalcio", &PrintSlipsHorizontalTotocalcio);
    table.BindLimits("PrintSlipsHorizontalTotocalcio", &HorizontalLimits);
    table.Bind("PrintSlipsVerticalTotocalcio", &PrintSlipsVerticalTotocalcio);
    table.BindLimits("PrintSlipsVerticalTotocalcio", &VerticalLimits);
    // the Mael places the marks itself: it takes any offsets
    table.Bind("PrintSlipsMael301Totocalcio", &PrintSlipsMael301Totocalcio);
    table.Bind("PrintSlipsVeloxTotocalcio", &PrintSlipsVeloxTotocalcio);
    table.BindLimits("PrintSlipsVeloxTotocalcio", &VeloxLimits);
    table.Bind("PrintSlipsSprint900Totocalcio", &PrintSlipsSprint900Totocalcio);
    table.BindLimits("PrintSlipsSprint900Totocalcio", &SprintLimits);
    table.Bind("PrintSlipsHPVerticalTotocalcio", &PrintSlipsHPVerticalTotocalcio);
    table.BindLimits("PrintSlipsHPVerticalTotocalcio", &HPLimits);
    table.Bind("PrintSlipsHPHorizontalTotocalcio", &PrintSlipsHPHorizontalTotocalcio);
    table.BindLimits("PrintSlipsHPHorizontalTotocalcio", &HPLimits);
    table.Bind("PrintSlipsJet2000Totocalcio", &PrintSlipsJet2000Totocalcio);
    table.BindLimits("PrintSlipsJet2000Totocalcio", &JetLimits);
}
