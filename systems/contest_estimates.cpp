// The hook table of the contest estimates.
#include "systems/contest_estimates.h"

TContestEstimates& ContestEstimates()
{
    static TContestEstimates estimates;
    return estimates;
}
