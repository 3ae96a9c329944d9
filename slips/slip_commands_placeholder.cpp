// Placeholder until the slip printing is built: nothing is printed yet.
#include "slips/slip_commands.h"

void PrintSlipsFromColumnFile(const std::string&, const std::string&, bool, uint16_t) {}
void ExecSpoolerQueueDialog() {}
void ExecConfigureSpoolerDialog() {}
void ConfigurePrinters() {}
