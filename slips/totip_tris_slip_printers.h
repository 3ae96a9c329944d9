// What the Totip and Tris drivers of the same printers send alike: the set-ups that download their
// mark ("<" on the slips fed sideways, ">" on the slips fed lengthwise) for each of the four
// dot-matrix variants, the Canon BJ and HP PCL set-ups, the left margin, the top feed and the longer
// line feed between groups of lines, the spacing question of the sideways drivers.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "slips/slip_drivers.h"

// A dot-matrix variant: 1 Epson LX/FX (9 pins), 2 Epson LQ/SQ (24 pins), 3 Bull, 4 a generic
// Centronics printer (and the JET2000), which has no downloaded characters and draws its cells as bit
// images.
struct TMarkPrinterVariant {
    std::string SetUp;
    // The downloaded set switched on before the slips and off after them.
    std::string Select;
    std::string Deselect;
    // The left margin as ESC $ (an absolute place) rather than blanks.
    bool AbsoluteLeft = false;
    bool BitImage = false;
};

// The variants (1..4) with "<" downloaded, for the slips fed sideways.
const TMarkPrinterVariant& SidewaysMarkVariant(int variant);
// The variants (1..4) with ">" downloaded and a page of 42 lines, for the slips fed lengthwise.
const TMarkPrinterVariant& LengthwiseMarkVariant(int variant);

// The Canon BJ in its Epson mode: ">" downloaded 11 columns wide, selected, 13 units between
// characters.
std::string CanonBJMarkSetUp();
// The HP PCL set-up: reset, PC-8, 10 characters an inch, Courier, the line pitch (1/48 inch) and 12/120
// inch a character.
void SendHPSetUp(int16_t rowPitch);

// The left margin of a line: left blanks, or ESC $ left 00h.
void SendLeftMargin(const TMarkPrinterVariant& variant, int16_t left);
// A line end a few steps longer (or shorter) than the pitch: ESC 3 (pitch + extra), CR LF, ESC 3 pitch.
void SendLineEndStep(int16_t rowPitch, int extra);
// The same on a PCL printer: ESC &l (pitch + extra) C, CR LF, ESC &l pitch C.
void SendHPLineEndStep(int16_t rowPitch, int extra);
// ESC *p left X (a PCL line start) and ESC *p top Y.
void SendHPLeft(int16_t left);
void SendHPTop(int16_t top);

// The spacing question of the sideways Totip and Tris drivers (a number box titled title, offering
// the game's last answer): true when a number 0..255 was given, which becomes MarkSpacing. False when
// it was cancelled, or after saying that the spacing goes from 0 to 255: nothing is printed then.
bool AskSidewaysMarkSpacing(TGame game, const std::string& title);

// What the printers of the Totip and Tris drivers take of a print's settings: an offset sent as one
// byte (or as that many blanks), a top move of one line feed or two above 255, a number written in
// decimal; the line pitch with room for the longer (extra > 0) or shorter (extra < 0) lines the
// layout makes.
inline constexpr TSlipSettingRange SlipByte{0, 255};
inline constexpr TSlipSettingRange SlipTopMove{0, 510};
inline constexpr TSlipSettingRange SlipDecimal{0, 32767};
constexpr TSlipSettingRange SlipPitchWithRoom(int extra)
{
    return extra >= 0 ? TSlipSettingRange{0, 255 - extra} : TSlipSettingRange{-extra, 255};
}
