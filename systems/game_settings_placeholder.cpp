// Placeholder until the settings record of the games is built: the texts are empty.
#include "systems/game_settings.h"

#include <array>

namespace {
std::array<std::string, 7> costTexts, priceTexts;
}

std::string& CostPerColumnText(int game)
{
    return costTexts.at(size_t(game));
}

std::string& PriceText(int game)
{
    return priceTexts.at(size_t(game));
}
