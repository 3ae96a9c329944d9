// The filter of a Totocalcio or Totip column file: each record that is a column of the forecast goes
// through the run's tests, its Links and the accept path exactly as an expanded column does, alone,
// so that a file in any order costs the same a record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/forecast_1x2.h"
#include "expand/expansion_family.h"
#include "expand/sign_games_expansion.h"

class ColumnFilter1X2 {
public:
    // The run's job and the forecast's sign set of each match.
    ColumnFilter1X2(const SignGamesExpansionJob& job, const std::array<uint8_t, ForecastRowsMax>& forecastRowSets);

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const SignGamesOutputs& outputs);

private:
    // The job with every part of the game as its part lists, entry n being the part whose signs
    // read n in base 3 (1 = 0, X = 1, 2 = 2, its first match the lowest digit).
    SignGamesExpansionJob job_;
    std::array<uint8_t, ForecastRowsMax> rowSets_;
    uint16_t inGame_ = 0;
    // The matches whose forecast has a 1, an X, a 2.
    std::array<uint16_t, 3> allowed_{};
    // Whether entry n of each list has each sign in its match's forecast.
    std::vector<uint8_t> firstInForecast_;
    std::vector<uint8_t> secondInForecast_;
    std::optional<SignColumnListLoop> loop_;
    std::vector<uint32_t> firsts_;
    std::vector<uint32_t> seconds_;
    std::vector<uint32_t> places_;
};
