// The reduced shop systems of Totocalcio and Totip: for each group the stored matrix of its triples and
// doubles chosen once, every system of the group drawn as the shop systems draw, reduced by that
// matrix and written as a column file of its own (the name, a running number and ".SCH").
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reduce/immediate_reduced.h"
#include "reduce/immediate_reduced_signs.h"
#include "reduce/shop_system_draws.h"

// The drawn system as a forecast the matrix covers: its single-sign matches played as they are, its
// doubles and then its triples (each in match order) the places of the matrix, with their signs in
// the order drawn.
TForecastAnalysis1X2 DrawnSystemForecast1X2(const TDrawnBankSystem& system, int positions);
// The matrices listed for a group of t triples and d doubles.
TFittingMatrixList ListGroupMatrices1X2(const std::string& matricesDir, const TBankGroup& group, int positions,
                                        int64_t costPerColumn);

// One run over the checked groups: per group the matrices listed and one chosen (Choose gives the entry
// from 0, nullopt ends the run; without Choose the first is taken), then every system drawn, held to
// the conditions when Passes is given, reduced and written into ReadyDir as Prefix + number + ".SCH".
struct TBankGenerationReduced {
    const TBankForecast* Forecast = nullptr;
    std::vector<TBankGroup> Groups;
    std::string MatricesDir, ReadyDir, Prefix;  // the directories with their "/"
    int64_t CostPerColumn = 0;
    std::function<std::optional<size_t>(const TFittingMatrixList& list)> Choose;
    std::function<void(const std::string& text)> Progress;
    std::function<bool()> StopRequested;
    std::function<bool(std::span<const uint8_t, 32> list)> Passes;
    // Told of every file written, with the chosen entry's list line and the system as a forecast.
    std::function<void(const std::string& file, const std::string& listLine, const TForecastAnalysis1X2& system)> Written;
};
struct TReducedBankResult {
    std::vector<std::string> Files;
    bool Stopped = false;
};
TReducedBankResult GenerateReducedBankSystems1X2(const TBankGenerationReduced& run, TRandom& random);

// Commands 219 and 220 for Totocalcio and Totip.
void RunReducedBankSystems1X2(bool conditioned);
