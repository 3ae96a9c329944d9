// The Enalotto slips drivers as the dispatch table knows them: each driver bound to its name.
#include "slips/enalotto_slip_drivers.h"

void FillEnalottoSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsCanonBJEnalotto", &PrintSlipsCanonBJEnalotto);
    table.Bind("PrintSlipsCanonBJForm6Enalotto", &PrintSlipsCanonBJForm6Enalotto);
}
