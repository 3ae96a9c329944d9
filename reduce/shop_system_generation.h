// The generation of the shop systems: every system of every checked group drawn, optionally held to
// the current conditions, and written as one column file with its trailer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "reduce/shop_system_draws.h"

class ColumnFileWriter;

struct TBankGeneration {
    const TBankForecast* Forecast = nullptr;
    std::vector<TBankGroup> Groups;
    bool Enalotto5 = false;
    // Told before each system is drawn: the group's letter, the system (from 1) and the group's count.
    std::function<void(char letter, uint32_t system, uint32_t count)> Progress;
    // Asked after each draw: true ends the generation (Esc), keeping what was written.
    std::function<bool()> StopRequested;
    // The conditioned run's test of a drawn system's list; empty for the unconditioned run.
    std::function<bool(std::span<const uint8_t, 32> list)> Passes;
};

struct TBankGenerationResult {
    bool Stopped = false;
    bool Written = false;  // the trailer went out and the file is complete
    uint32_t Records = 0;
    uint32_t ColumnTotal = 0;
    uint16_t Flags = 0;
};

// The trailer's flags word: the game's rows (Lotto: the forecast's wheels), and the condensed bit when
// a group draws systems of more than one column.
uint16_t BankSystemFlags(const TBankForecast& forecast, const std::vector<TBankGroup>& groups, bool enalotto5);

// Draws and writes every system, then the trailer (also after a stop).
TBankGenerationResult GenerateBankSystems(const TBankGeneration& run, TRandom& random, ColumnFileWriter& writer);
