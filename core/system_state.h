// Each game's current system as the rest of the program sees it: its file name, whether it is saved,
// whether its conditions are prepared, and the prices derived from the game's settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

struct TSystemState {
    // "SENZANOM" + the game's extension until the system is named.
    std::array<std::string, 7> SystemFileNames;
    std::array<bool, 7> SystemSavedFlags{};
    std::array<bool, 7> ConditionsPreparedFlags{};
    std::array<int16_t, 7> CostPerColumn{};
    std::array<int16_t, 7> ScaledColumnPrice{};
};

TSystemState& SystemState();

// The untitled name of a game's system.
std::string UntitledSystemName(TGame game);
// A cost or price text is cut before its first blank (when it holds one after its first character);
// gives the cost as an integer and the price x 100, rounded, halved (0 for a text that does not
// convert).
int16_t CostFromText(std::string& costText);
int16_t ScaledPriceFromText(std::string& priceText);
