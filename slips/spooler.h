// The background print spooler as the desk layer polls it, the report printing queues on it and the
// quit check asks about it: its state, and a hook table filled at start with the spooler's routines
// once it is built.
#pragma once

#include <cstdint>
#include <string>

#include "ui/hook.h"

struct TSpoolerState {
    // Idle calls since the last poll, and how many pass between two polls.
    uint32_t IdleTicks = 0;
    uint32_t PollInterval = 0;
    // While set the spooler sends nothing (the settings' Mode 1).
    bool Paused = false;
};

TSpoolerState& SpoolerState();

struct TSpoolerHooks {
    // Jobs not yet printed (none while the spooler is missing).
    THook<int()> SpoolerJobCount{"Spooler.SpoolerJobCount", THookUnfilled::Quiet};
    // Sends the next piece of the current job to its printer.
    THook<void()> PollSpooler{"Spooler.PollSpooler", THookUnfilled::Quiet};
    // Queues a print job: the file, its title (8 characters), the port 0..2 (LPT1..LPT3) and the kind,
    // (game - 1) x 3 + 0 for a report, + 1 for a listing, + 2 for slips.
    THook<void(const std::string& fileName, const std::string& title, uint8_t port, uint8_t kind)> SpoolerAddJob{
        "Spooler.SpoolerAddJob"};
};

TSpoolerHooks& Spooler();
