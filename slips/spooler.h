// The background print spooler as the desk layer polls it and the quit check asks about it.
#pragma once

#include <cstdint>

struct TSpoolerState {
    // Idle calls since the last poll, and how many pass between two polls.
    uint32_t IdleTicks = 0;
    uint32_t PollInterval = 0;
    // While set the spooler sends nothing (the settings' Mode 1).
    bool Paused = false;
};

TSpoolerState& SpoolerState();
// Jobs not yet printed.
int SpoolerJobCount();
// Sends the next piece of the current job to its printer.
void PollSpooler();
