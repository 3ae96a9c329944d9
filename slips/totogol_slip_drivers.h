// The Totogol slip drivers, one routine a printer family, each bound by its name in the dispatch
// table (slips/totogol_slip_drivers.cpp), and what their receipt pages share.
#pragma once

#include <string>
#include <string_view>

#include "slips/slip_drivers.h"

// Canon BJ/BJC, the slip lengthwise.
void PrintSlipsCanonBJTotogol(const TSlipDriverCall& call);
// The dot-matrix printers lengthwise: Epson LX/FX, LQ/SQ, Bull, generic Centronics (1..4).
void PrintSlipsVerticalTotogol(const TSlipDriverCall& call);
// The dot-matrix printers across: Epson LX/FX, LQ/SQ, Bull, generic Centronics, JET2000 (1..5).
void PrintSlipsHorizontalTotogol(const TSlipDriverCall& call);
// HP DeskJet and LaserJet, lengthwise and across.
void PrintSlipsHPVerticalTotogol(const TSlipDriverCall& call);
void PrintSlipsHPHorizontalTotogol(const TSlipDriverCall& call);
// The Epson Speedy 1100 and the Sprint 900 slip printers.
void PrintSlipsSpeedy1100Totogol(const TSlipDriverCall& call);
void PrintSlipsSprint900Totogol(const TSlipDriverCall& call);
// The Velox II/III slip terminal on a COM port.
void PrintSlipsVeloxTotogol(const TSlipDriverCall& call);

// Box (1..32) is marked in column (1..) of the slip in the buffer.
bool TotogolBoxMarked(int column, int box);

// ">" as the dot-matrix drivers download it: 9-pin columns (LX/FX) and 24-pin columns (LQ/SQ, Bull),
// each ESC "&" with its definition.
extern const std::string_view TotogolNinePinMark;
extern const std::string_view TotogolTwentyFourPinMark;

// The boxes marked by any column read (PrintedBoxUnion): their count, and line 1..5 of the receipt's
// list (boxes 1..6, 7..12, 13..18, 19..25, 26..32, each right-aligned in two places and a blank).
int TotogolBoxesInPlayCount();
std::string TotogolBoxesInPlayLine(int line);
// Receipt line 4 names fixed matches (a single blank, or no text, names none).
bool TotogolFixedLineShown();
