// The Totocalcio slip drivers, one routine a printer family, each bound by its name in the dispatch
// table with what its printers take of the settings (slips/totocalcio_slip_drivers.cpp).
#pragma once

#include <cstdint>

#include "slips/slip_drivers.h"

// The Epson Speedy 1100 (model 0) and the Canon BJ/BJC (model 1).
void PrintSlipsSpeedy1100Totocalcio(const TSlipDriverCall& call);
void PrintSlipsCanonBJTotocalcio(const TSlipDriverCall& call);
// The dot-matrix printers across (models 2..5) and lengthwise (6..9): variant 1 Epson LX/FX, 2 Epson
// LQ/SQ, 3 Bull, 4 a generic Centronics printer.
void PrintSlipsHorizontalTotocalcio(const TSlipDriverCall& call);
void PrintSlipsVerticalTotocalcio(const TSlipDriverCall& call);
// The Mael 301 Super (variant 1, model 10) and the Mael 301 (variant 2, model 11, slow).
void PrintSlipsMael301Totocalcio(const TSlipDriverCall& call);
// The Velox II/III slip terminal on a COM port (model 12).
void PrintSlipsVeloxTotocalcio(const TSlipDriverCall& call);
// The Sprint 900 (model 13) and the JET2000 (model 16).
void PrintSlipsSprint900Totocalcio(const TSlipDriverCall& call);
void PrintSlipsJet2000Totocalcio(const TSlipDriverCall& call);
// The HP DeskJet and LaserJet lengthwise (model 14) and across (model 15).
void PrintSlipsHPVerticalTotocalcio(const TSlipDriverCall& call);
void PrintSlipsHPHorizontalTotocalcio(const TSlipDriverCall& call);

// The Mael 301's pause after each byte, in milliseconds: 0 at start, kept for the run once the user
// gave one.
uint8_t& Mael301Delay();
