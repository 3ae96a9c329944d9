// The systems' state and the prices of the settings.
#include "core/system_state.h"

#include <cmath>
#include <cstdlib>

#include "core/game_tables.h"

// Keeps the state of the games in one object made on the first call, and turns price texts into
// 16-bit settings. Both converters cut the caller's string in place before parsing it.
TSystemState& SystemState()
{
    static TSystemState state;
    return state;
}

std::string UntitledSystemName(TGame game)
{
    return "SENZANOM" + std::string(GameFacts(game).Extension);
}

namespace {

void CutAtBlank(std::string& text)
{
    // The search starts at index 1, so a leading blank stays and makes the callers answer 0.
    size_t p = text.find(' ', 1);
    if (p != std::string::npos) text.resize(p);
}

}  // namespace

int16_t CostFromText(std::string& costText)
{
    CutAtBlank(costText);
    if (costText.empty() || costText[0] == ' ') return 0;
    char* end = nullptr;
    long v = std::strtol(costText.c_str(), &end, 10);
    if (*end != '\0' || v < INT16_MIN || v > INT16_MAX) return 0;
    return int16_t(v);
}

int16_t ScaledPriceFromText(std::string& priceText)
{
    CutAtBlank(priceText);
    if (priceText.empty() || priceText[0] == ' ') return 0;
    char* end = nullptr;
    double v = std::strtod(priceText.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return 0;
    double scaled = std::round(v * 100);
    if (scaled < 0 || scaled > 65535) return 0;
    // Halving brings at most 65535 down to 32767, which fits int16_t. "1.25" gives 125, then 62.
    return int16_t(int(scaled) / 2);
}
