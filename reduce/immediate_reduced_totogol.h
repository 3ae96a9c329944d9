// The immediate reduced systems of Totogol: the boxes played and fixed in "DgRidottiImmTTG", the
// "RT" and "RO" matrices made for them, and the matrix applied as RIDTnnn.SCH.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reduce/immediate_reduced.h"

// The 8-byte record: played boxes 1..16 and 17..32, fixed boxes 1..16 and 17..32 (bit k-1 box k).
struct TTotogolImmediateRecord {
    std::array<uint16_t, 4> Words{};
};
static_assert(sizeof(TTotogolImmediateRecord) == 8);

struct TTotogolForecast {
    std::vector<int> Fixed;   // ascending
    std::vector<int> Others;  // the other boxes played, ascending
    int Played() const { return int(Fixed.size() + Others.size()); }
};

// A fixed box is played as well. nullopt unless 9..32 boxes are played, at most 7 of them fixed.
std::optional<TTotogolForecast> AnalyseForecastTotogol(const TTotogolImmediateRecord& record);
// "RT" + nn + f + "*.MAT" and "RO" + nn + f + "*.MAT".
std::array<std::string, 2> FittingMasksTotogol(const TTotogolForecast& forecast);
// Both searches, numbered across them, at most 18.
TFittingMatrixList ListFittingMatricesTotogol(const std::string& dir, const TTotogolForecast& forecast,
                                              int64_t costPerColumn);
// The columns: boxes 1..f the fixed ones, place p > f of a row standing for the (k - f)-th other box;
// nullopt when a row points outside the forecast.
std::optional<TAppliedColumns> ApplyMatrixTotogol(const TTotogolForecast& forecast, const TMatrixData& matrix);
std::vector<std::string> ReceiptLinesTotogol(const TTotogolForecast& forecast, const std::string& listLine);

void RunImmediateReducedTotogol();
