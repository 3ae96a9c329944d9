// The immediate reduced systems of Totocalcio and Totip: the forecast typed in "DgRidottiImmediati"
// ("DgRidottiImmediatiTotip"), split into the matches played in full and the places a matrix covers,
// the fitting matrices with their cost, and the matrix applied to the forecast as RIDnnn.SCH.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/short_text.h"
#include "reduce/immediate_reduced.h"

// The 54-byte record of the forecast dialog: the signs of matches 1..13 in the order the user wants
// them, then the word whose bit k-1 marks match k played in full ("INT").
struct TImmediateForecastRecord {
    std::array<TShortText<3>, 13> Signs;
    std::array<uint8_t, 2> FullWord{};

    uint16_t FullMask() const { return uint16_t(FullWord[0] | (FullWord[1] << 8)); }
    void SetFullMask(uint16_t m) { FullWord = {uint8_t(m & 0xFF), uint8_t(m >> 8)}; }
};
static_assert(sizeof(TImmediateForecastRecord) == 54);

struct TForecastMatch1X2 {
    std::string Text;                // as typed, "x" as "X"
    int Count = 0;                   // signs: 1, 2 or 3
    uint8_t Mask = 0;                // 1 "1", 2 "X", 4 "2"
    std::array<uint8_t, 3> Order{};  // the masks of the first, second and third sign typed
    bool Full = false;               // marked INT
};

struct TForecastAnalysis1X2 {
    int Positions = 13;
    std::array<TForecastMatch1X2, 13> Matches;
    // Matches from 0: those of one sign and those marked INT, and the others (doubles first, then
    // triples, each in match order), which the matrix covers.
    std::vector<int> FullMatches;
    std::vector<int> MatrixPlaces;
    int Doubles = 0;
    int Triples = 0;
    int FullDoubles = 0;
    int FullTriples = 0;
};

// nullopt when a match holds none of the fifteen sign texts ("1", "X", "2", "1X", "X1", ... "21X").
std::optional<TForecastAnalysis1X2> AnalyseForecast1X2(const TImmediateForecastRecord& record, int positions);
// "R" + triples + doubles + "_*.MAT", each count one character.
std::string FittingMask1X2(const TForecastAnalysis1X2& forecast);
// The fitting matrices of dir, at most 18, in name order: n + ")" + guarantee + cost + " Lire", the
// cost the matrix's columns x costPerColumn x 2 for each full double x 3 for each full triple.
TFittingMatrixList ListFittingMatrices1X2(const std::string& dir, const TForecastAnalysis1X2& forecast,
                                          int64_t costPerColumn);
// The columns of the matrix on the forecast; nullopt when the matrix is not made for its doubles and
// triples.
std::optional<TAppliedColumns> ApplyMatrix1X2(const TForecastAnalysis1X2& forecast, const TMatrixData& matrix);
// The receipt's lines 2 onwards for the chosen list line.
std::vector<std::string> ReceiptLines1X2(const TForecastAnalysis1X2& forecast, const std::string& listLine);

void RunImmediateReduced1X2();
