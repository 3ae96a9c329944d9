// The texts of a game's settings from which the prices are derived.
#pragma once

#include <string>

// The game's cost per column and price texts, as the settings record holds them (changed in place
// when they are cut before a blank).
std::string& CostPerColumnText(int game);
std::string& PriceText(int game);
