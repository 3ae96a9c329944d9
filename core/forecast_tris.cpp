// The Tris forecast's check and its placing lists.
#include "core/forecast_tris.h"

#include <algorithm>
#include <charconv>

#include "tv/codepage.h"

// Turns the sign texts of the 30 horses into one list of horses per placing and checks that they
// can form a forecast. HorseSignPlaces gives each sign as a bit mask, which CompileForecastTris
// spreads over the lists and flags. Errors are gathered rather than stopping at the first, and the
// lists are put in their final descending order only when there was none. Ascending turns a list
// back for callers that want it in horse order.
uint8_t HorseSignPlaces(std::string_view sign, bool placedCounts)
{
    uint8_t places = 0;
    for (char c : sign) {
        switch (c) {
        case '1':
        case 'V': places |= 1; break;
        case '2': places |= 2; break;
        case '3': places |= 4; break;
        case 'A': places |= 3; break;
        case 'N':
        case 'T': places |= 7; break;
        case 'P':
            if (placedCounts)
                places |= 7;
            break;
        default: break;
        }
    }
    return places;
}

std::vector<uint8_t> ForecastTablesTris::Ascending(int placing) const
{
    // The reversal yields ascending order only for the tables of an accepted forecast; those of a
    // refused one are still ascending and would come out descending.
    const size_t n = PlacingCounts[size_t(placing)];
    std::vector<uint8_t> horses(PlacingHorses[size_t(placing)].begin(), PlacingHorses[size_t(placing)].begin() + n);
    std::reverse(horses.begin(), horses.end());
    return horses;
}

int ForecastTablesTris::LargestPlacing() const
{
    return *std::max_element(PlacingCounts.begin(), PlacingCounts.end());
}

ForecastPrepareTris CompileForecastTris(const std::array<std::string, TrisHorses>& signs, std::string_view starters)
{
    ForecastPrepareTris r;
    ForecastTablesTris& t = r.Tables;
    auto error = [&](std::string text) {
        r.Messages.push_back({MessageErrorOk, std::move(text)});
        r.Accepted = false;
    };
    std::array<bool, TrisHorses> played{};
    for (int h = 1; h <= TrisHorses; ++h) {
        const std::string& sign = signs[size_t(h - 1)];
        const uint8_t places = HorseSignPlaces(sign, true);
        for (int p = 0; p < 3; ++p) {
            if (!(places & (1u << p)))
                continue;
            // The mask names each placing once, so a sign such as "1A" still enters the horse a
            // single time in first place, and no list can exceed 30 entries.
            t.PlacingHorses[size_t(p)][t.PlacingCounts[size_t(p)]++] = uint8_t(h);
            t.PlacingFlags[size_t(p)][size_t(h - 1)] = 1;
            played[size_t(h - 1)] = true;
        }
        if (sign.find('P') != std::string::npos)
            t.PlacedHorses[t.PlacedHorseCount++] = uint8_t(h);
    }
    for (int p = 0; p < 3; ++p)
        if (t.PlacingCounts[size_t(p)] == 0)
            error("Non ci sono cavalli pronosticati in " + std::to_string(p + 1) + "a posizione");
    if (t.PlacedHorseCount > 3)
        error(Utf8ToCp437("Non puoi pronosticare come piazzati più di 3 cavalli"));
    // The starters text may be blank-padded.
    while (!starters.empty() && starters.front() == ' ')
        starters.remove_prefix(1);
    while (!starters.empty() && starters.back() == ' ')
        starters.remove_suffix(1);
    int runners = 0;
    const auto [end, ec] = std::from_chars(starters.data(), starters.data() + starters.size(), runners);
    // The whole text must be a number: "12" warns once for each signed horse from 13 on, "12a" not
    // at all. A warning leaves Accepted as it is.
    if (!starters.empty() && ec == std::errc() && end == starters.data() + starters.size())
        for (int h = runners + 1; h <= TrisHorses; ++h)
            if (h >= 1 && !signs[size_t(h - 1)].empty())
                r.Messages.push_back(
                    {MessageWarningOk, Utf8ToCp437("Hai messo in gioco più cavalli di quelli partenti")});
    // Counts different horses, not list entries: one horse signed "N" fills all three lists but
    // counts once.
    if (std::count(played.begin(), played.end(), true) < 3)
        error("Hai messo in gioco in tutto meno di 3 diversi cavalli");
    if (r.Accepted)
        for (int p = 0; p < 3; ++p)
            std::reverse(t.PlacingHorses[size_t(p)].begin(), t.PlacingHorses[size_t(p)].begin() + t.PlacingCounts[size_t(p)]);
    return r;
}

ForecastTablesTris& TrisForecastTables()
{
    static ForecastTablesTris tables;
    return tables;
}
