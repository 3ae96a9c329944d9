// The Tris slips drivers as the dispatch table knows them: each driver bound to its name.
#include "slips/slip_drivers.h"

void FillTrisSlipDrivers(TSlipDriverTable&) {}
