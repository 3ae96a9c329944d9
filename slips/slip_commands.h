// The slip printing, the spooler dialogs and the printer configuration as the command table calls
// them.
#pragma once

#include <cstdint>
#include <string>

// Prints the columns of a file of dir (chosen among name, or name itself when given) on slips; an
// Enalotto slip type of 10 asks which.
void PrintSlipsFromColumnFile(const std::string& dir, const std::string& name, bool given, uint16_t enalottoSlipType);
void ExecSpoolerQueueDialog();
void ExecConfigureSpoolerDialog();
void ConfigurePrinters();
