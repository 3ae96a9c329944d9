// The Tris slip drivers, one routine a printer family, bound by name in the Tris driver table.
#pragma once

#include "slips/slip_drivers.h"

// The slip fed sideways on the dot-matrix printers (variants 1..4: Epson LX/FX, Epson LQ/SQ, Bull,
// a generic Centronics printer and the JET2000).
void PrintSlipsHorizontalTris(const TSlipDriverCall& call);
// The slip fed lengthwise, a block of eleven lines a ticket: the dot-matrix printers (variants 1..4),
// the Canon BJ and the HP printers.
void PrintSlipsVerticalTris(const TSlipDriverCall& call);
void PrintSlipsCanonBJTris(const TSlipDriverCall& call);
void PrintSlipsHPVerticalTris(const TSlipDriverCall& call);
// The Velox II/III slip terminal.
void PrintSlipsVeloxTris(const TSlipDriverCall& call);
