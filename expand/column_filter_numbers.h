// The filter of a Lotto or Enalotto column file: each record whose numbers are all numbers of the
// forecast, as many as a column of the system holds, is tested against every condition and handed to
// the loop's accept path, whose first fit lasts for the whole file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "expand/number_games_expansion.h"

class ColumnFilterNumbers {
public:
    ColumnFilterNumbers(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs);

    // The numbers of a record, ascending, when they are a column of the forecast.
    std::optional<NumberListBytes> ForecastColumnOf(const uint8_t* record) const;

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state);

private:
    const NumberGamesExpansionJob& job_;
    std::array<bool, HighestNumber + 1> inForecast_{};
    CombinationAcceptPath path_;
};
