// The Totocalcio slip drivers, one routine a printer family, each bound by its name in the dispatch
// table (slips/totocalcio_slip_drivers.cpp).
#pragma once

#include "slips/slip_drivers.h"

// The Velox II/III slip terminal on a COM port.
void PrintSlipsVeloxTotocalcio(const TSlipDriverCall& call);
