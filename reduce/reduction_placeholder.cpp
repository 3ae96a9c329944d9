// Placeholder until the reduction and the condensation are built: no method is chosen, nothing is
// condensed, and the run goes on as a plain expansion.
#include "reduce/reduction_services.h"

bool ValidateReduction(int, uint16_t& reductionMethod)
{
    reductionMethod = 0;
    return true;
}

bool SetupCondensation(int)
{
    return false;
}

std::function<void(ColumnBuffers&)> IntermediatePassFor(const TReductionRun&)
{
    return {};
}

bool ReduceExpandedColumns(const TReductionRun&)
{
    return false;
}

bool CondenseExpandedColumns(const TReductionRun&)
{
    return false;
}
