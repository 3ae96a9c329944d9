// The Enalotto slip drivers, one routine a printer family and slip form, each bound by its name in the
// dispatch table (slips/enalotto_slip_drivers.cpp). The standard drivers print the slip type of the
// call; the family drivers take their variant from it.
#pragma once

#include "slips/slip_drivers.h"

// Canon BJ/BJC, the slip lengthwise.
void PrintSlipsCanonBJEnalotto(const TSlipDriverCall& call);
void PrintSlipsCanonBJForm6Enalotto(const TSlipDriverCall& call);
// The dot-matrix printers lengthwise: Epson LX/FX, LQ/SQ, Bull, generic Centronics, JET2000 (1..5).
void PrintSlipsVerticalEnalotto(const TSlipDriverCall& call);
void PrintSlipsVerticalForm6Enalotto(const TSlipDriverCall& call);
// The dot-matrix printers across: Epson LX/FX, LQ/SQ, Bull, generic Centronics (1..4).
void PrintSlipsHorizontalEnalotto(const TSlipDriverCall& call);
void PrintSlipsHorizontalForm6Enalotto(const TSlipDriverCall& call);
// HP DeskJet and LaserJet, lengthwise and across.
void PrintSlipsHPVerticalEnalotto(const TSlipDriverCall& call);
void PrintSlipsHPVerticalForm6Enalotto(const TSlipDriverCall& call);
void PrintSlipsHPHorizontalEnalotto(const TSlipDriverCall& call);
void PrintSlipsHPHorizontalForm6Enalotto(const TSlipDriverCall& call);
// The Sprint 900 slip printer.
void PrintSlipsSprint900Enalotto(const TSlipDriverCall& call);
void PrintSlipsSprint900Form6Enalotto(const TSlipDriverCall& call);
// The Velox II/III slip terminal on a COM port.
void PrintSlipsVeloxEnalotto(const TSlipDriverCall& call);
void PrintSlipsVeloxForm6Enalotto(const TSlipDriverCall& call);
