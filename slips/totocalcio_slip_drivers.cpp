// The Totocalcio slips drivers as the dispatch table knows them: each driver bound to its name.
#include "slips/totocalcio_slip_drivers.h"

void FillTotocalcioSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsVeloxTotocalcio", &PrintSlipsVeloxTotocalcio);
}
