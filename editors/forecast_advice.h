// The forecast advice ("Consiglio") of the sign games' condition fields: on command 148 an advice
// field asks which probability its values must cover, plays 5000 columns drawn from the week's
// technical percentages inside the forecast (always from seed 1, so the same forecast gives the
// same advice), measures each with the measure its help context names, and proposes the most
// frequent values until their share passes the probability asked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/sign_columns.h"

class TInputLine;

constexpr int AdviceTrials = 5000;
constexpr int AdviceValueCount = 27;  // values 0..26

struct TAdviceInputs {
    int Rows = 13;
    // Per row the signs the forecast allows (1 sign 1, 2 X, 4 sign 2).
    std::array<uint8_t, 13> RowSigns{};
    // Technical percentages of signs 1, X, 2 per row.
    std::array<std::array<uint8_t, 3>, 13> Percent{};
    SignMasks Previous{};
    // Per row a sign set 0..7 (the filter column's cells, help context 1894 and the rule of points).
    std::array<uint8_t, 13> RowCodes{};
};

// The points column's row letters: 0 none, 1 "C", 2 "X", 3 "P", 4 "F".
using TAdviceRowLetters = std::array<uint8_t, 13>;

// Threshold of the coverage in trials: round(coverage / 100 x 5000).
int AdviceThreshold(int coverage);
// The most frequent values 0..highest until their counts pass the threshold, as the ascending text
// of their characters ("0".."9", "A" for 10 ...).
std::string ChooseAdviceValues(const std::array<uint32_t, AdviceValueCount>& counts, int highest, int threshold);
// The counts of the measure over the trials; none when a row's allowed signs can never be drawn
// from its percentages.
std::optional<std::array<uint32_t, AdviceValueCount>> ForecastAdviceCounts(uint16_t helpCtx, const TAdviceInputs& in);
std::optional<std::array<uint32_t, AdviceValueCount>> SignAdviceCounts(const TAdviceInputs& in,
                                                                       const TAdviceRowLetters& letters);
// The value of the measure of help context helpCtx for one column.
int AdviceMeasure(uint16_t helpCtx, const SignMasks& column, const TAdviceInputs& in);

// The routines the advice fields call.
void RunForecastAdvice(TInputLine& line);
void RunSignAdvice(TInputLine& line);

// The open filter-column and points-column editors give the advice their rows while they run.
struct TAdviceRowSources {
    std::function<std::array<uint8_t, 13>()> FilterColumnCodes;
    std::function<TAdviceRowLetters()> PointsColumnLetters;
};
TAdviceRowSources& AdviceRowSources();
