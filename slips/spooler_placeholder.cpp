// Placeholder until slip printing is built: the spooler never holds a job.
#include "slips/spooler.h"

TSpoolerState& SpoolerState()
{
    static TSpoolerState state;
    return state;
}

int SpoolerJobCount()
{
    return 0;
}

void PollSpooler() {}

void SpoolerAddJob(const std::string&, const std::string&, uint8_t, uint8_t) {}
