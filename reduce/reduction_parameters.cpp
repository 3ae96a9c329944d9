// The reduction's working parameters.
#include "reduce/reduction_parameters.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The number of a settings text; nothing when the text holds only blanks.
std::optional<uint16_t> TypedNumber(std::string_view text)
{
    // An empty or blank field gives nothing, so the caller's default applies; a typed 0 is still
    // passed on as 0.
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return std::nullopt;
    return SettingsNumber(text);
}

}  // namespace

uint16_t ReductionMethodFor(TGame game, uint16_t allowedErrors)
{
    if (game == TGame::Totocalcio)
        return allowedErrors >= 2 ? 2 : 1;
    return allowedErrors >= 3 ? 2 : 1;
}

TReductionParameters ReductionParametersFor(TGame game, const TReductionSettingsRecord& settings)
{
    TReductionParameters p;
    p.Game = game;
    // a Totogol column scores the boxes it shares with another, 8 at most
    p.Matches = game == TGame::Totogol ? 8 : GameFacts(game).Positions;
    p.AllowedErrors = settings.AllowedErrors;
    // With 13 positions and 1 allowed error this is 11: a score of 12 or 13 covers, and exactly 11
    // lowers the need.
    p.ScoreThreshold = p.Matches - int(p.AllowedErrors) - 1;
    p.NeighbourThreshold = p.ScoreThreshold - 1;
    p.StartNeed = uint8_t(std::clamp<int>(TypedNumber(settings.StartNeed.Get()).value_or(1), 1, 255));
    p.Tries = std::max<uint32_t>(1, TypedNumber(settings.Tries.Get()).value_or(1));
    p.CoveragePercent = std::min<uint16_t>(255, TypedNumber(settings.Coverage.Get()).value_or(100));
    // The default of errors plus one makes Tolerance equal to ScoreThreshold, so method 2 then
    // covers by the same score as method 1.
    const int secondTolerance = TypedNumber(settings.SecondTolerance.Get()).value_or(uint16_t(p.AllowedErrors + 1));
    p.Tolerance = p.Matches - secondTolerance;
    p.RefineNeighbours = (settings.NeighbourRefinement & 0xFF) != 0;
    p.Method = ReductionMethodFor(game, p.AllowedErrors);
    return p;
}

uint32_t CoverageLimit(uint16_t percent, uint32_t storedColumns)
{
    // The product needs 64 bits. Adding 100 before dividing by 200 rounds halves up: 50% of 5
    // columns is (500 + 100) / 200 = 3.
    return uint32_t((uint64_t(percent) * storedColumns * 2 + 100) / 200);
}
