// The slip printing, the spooler dialogs and the printer configuration as the command table calls
// them: a hook table, filled at start with their routines as they are built.
#pragma once

#include <cstdint>
#include <string>

#include "ui/hook.h"

struct TSlipCommands {
    // Prints the columns of a file of dir (chosen among name, or name itself when given) on slips; an
    // Enalotto slip type of 10 asks which.
    THook<void(const std::string& dir, const std::string& name, bool given, uint16_t enalottoSlipType)>
        PrintSlipsFromColumnFile{"SlipCommands.PrintSlipsFromColumnFile"};
    THook<void()> ExecSpoolerQueueDialog{"SlipCommands.ExecSpoolerQueueDialog"};
    THook<void()> ExecConfigureSpoolerDialog{"SlipCommands.ExecConfigureSpoolerDialog"};
    THook<void()> ConfigurePrinters{"SlipCommands.ConfigurePrinters"};
    // The slip terminals' serial ports as the start and the quit check handle them: the table of the
    // ports at start, and a port's output sent (with a time limit) before it is closed.
    THook<void()> InitSerialPortTable{"SlipCommands.InitSerialPortTable", THookUnfilled::Quiet};
    THook<void(int port)> DrainAndCloseSerialPort{"SlipCommands.DrainAndCloseSerialPort", THookUnfilled::Quiet};
};

TSlipCommands& SlipCommands();
