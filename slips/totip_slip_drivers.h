// The Totip slip drivers, one routine a printer family, bound by name in the Totip driver table.
#pragma once

#include "slips/slip_drivers.h"

// The slip fed sideways on the dot-matrix printers (variants 1..4: Epson LX/FX, Epson LQ/SQ, Bull,
// a generic Centronics printer and the JET2000).
void PrintSlipsHorizontalTotip(const TSlipDriverCall& call);
// The slip fed lengthwise: the dot-matrix printers (variants 1..4), the Canon BJ and the HP printers.
void PrintSlipsVerticalTotip(const TSlipDriverCall& call);
void PrintSlipsCanonBJTotip(const TSlipDriverCall& call);
void PrintSlipsHPVerticalTotip(const TSlipDriverCall& call);
// The printers made for slips and the slip terminal.
void PrintSlipsSpeedy1100Totip(const TSlipDriverCall& call);
void PrintSlipsSprint900Totip(const TSlipDriverCall& call);
void PrintSlipsVeloxTotip(const TSlipDriverCall& call);
