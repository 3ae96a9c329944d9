// The filter of a Totocalcio or Totip column file: each record that is a column of the forecast goes
// through the pair loop as the only entry of both part lists, so that it meets every condition, the
// Links and the accept path exactly as an expanded column does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/forecast_1x2.h"
#include "expand/expansion_family.h"
#include "expand/sign_games_expansion.h"

class ColumnFilter1X2 {
public:
    // The run's job and the forecast's sign set of each match.
    ColumnFilter1X2(const SignGamesExpansionJob& job, const std::array<uint8_t, ForecastRowsMax>& forecastRowSets);

    // A column of the forecast: one sign on each match, each a sign of the match's forecast, and no
    // sign beyond the game's matches.
    bool InForecast(const SignMasks& column) const;

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const SignGamesOutputs& outputs);

private:
    SignGamesExpansionJob job_;
    std::array<uint8_t, ForecastRowsMax> rowSets_;
};
