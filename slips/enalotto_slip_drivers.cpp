// The Enalotto slips drivers as the dispatch table knows them: each driver bound to its name.
#include "slips/enalotto_slip_drivers.h"

void FillEnalottoSlipDrivers(TSlipDriverTable& table)
{
    table.Bind("PrintSlipsCanonBJEnalotto", &PrintSlipsCanonBJEnalotto);
    table.Bind("PrintSlipsCanonBJForm6Enalotto", &PrintSlipsCanonBJForm6Enalotto);
    table.Bind("PrintSlipsVerticalEnalotto", &PrintSlipsVerticalEnalotto);
    table.Bind("PrintSlipsVerticalForm6Enalotto", &PrintSlipsVerticalForm6Enalotto);
    table.Bind("PrintSlipsHorizontalEnalotto", &PrintSlipsHorizontalEnalotto);
    table.Bind("PrintSlipsHorizontalForm6Enalotto", &PrintSlipsHorizontalForm6Enalotto);
    table.Bind("PrintSlipsHPVerticalEnalotto", &PrintSlipsHPVerticalEnalotto);
    table.Bind("PrintSlipsHPVerticalForm6Enalotto", &PrintSlipsHPVerticalForm6Enalotto);
    table.Bind("PrintSlipsHPHorizontalEnalotto", &PrintSlipsHPHorizontalEnalotto);
    table.Bind("PrintSlipsHPHorizontalForm6Enalotto", &PrintSlipsHPHorizontalForm6Enalotto);
    table.Bind("PrintSlipsSprint900Enalotto", &PrintSlipsSprint900Enalotto);
    table.Bind("PrintSlipsSprint900Form6Enalotto", &PrintSlipsSprint900Form6Enalotto);
    table.Bind("PrintSlipsVeloxEnalotto", &PrintSlipsVeloxEnalotto);
    table.Bind("PrintSlipsVeloxForm6Enalotto", &PrintSlipsVeloxForm6Enalotto);
}
