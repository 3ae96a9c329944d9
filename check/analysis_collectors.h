// The collectors of the analysis: each measures one accepted column and adds one to the counter of
// every chosen measure in its family's counts. They run once per accepted column inside the
// expansion, so they allocate nothing and build no text; what they read besides the column is
// gathered once per run into the family's inputs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "check/analysis_records.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/sign_tables.h"

struct TAnalysisInputs1X2 {
    int Positions = 13;  // 13 Totocalcio, 12 Totip
    uint16_t Selection = 0;
    SignMasks WinningColumn{};
    SignMasks PreviousWinningColumn{};
    // The pattern tables built for Positions, a copy of the run's own: the counting may end after the
    // program's tables are rebuilt for another game, or freed.
    std::shared_ptr<const SignPatternTables> Tables;
    // [count of 1s][count of Xs]: the entry of the formula table (0 where a + b > Positions).
    std::array<std::array<uint8_t, 14>, 14> FormulaIndex{};
};

struct TAnalysisInputsTotogol {
    uint16_t Selection = 0;
    uint16_t WinningLow = 0, WinningHigh = 0;
    bool TechnicalPercentagesPresent = false;
    bool PlayedPercentagesPresent = false;
    std::array<uint8_t, 33> TechnicalPercent{};  // [box 1..32], each 0..99
    std::array<uint8_t, 33> PlayedPercent{};
};

struct TAnalysisInputsTris {
    uint16_t Selection = 0;
    std::array<uint8_t, 4> WinningTris{};  // [1..3]
    bool PercentagesPresent = false;
    std::array<std::array<uint8_t, 31>, 4> Percent{};  // [place 1..3][horse 1..30], each 0..99
};

struct TAnalysisInputsLottoEnalotto {
    uint16_t Selection = 0;
    bool PercentagesPresent = false;
    std::array<uint8_t, 91> Percent{};  // [number 1..90], each 0..99
    // Enalotto: the drawn numbers the points count; empty for Lotto.
    bool CountsPoints = false;
    std::array<uint8_t, 91> Winning{};
};

// The inputs of the game's collector as the program holds them now (the weekly data, the previous
// contest, the percentage tables, the selection word), for a run of the game about to start.
TAnalysisInputs1X2 CurrentAnalysisInputs1X2(TGame game, const TAnalysis1X2Record& record);
TAnalysisInputsTotogol CurrentAnalysisInputsTotogol(const TAnalysisTotogolRecord& record);
TAnalysisInputsTris CurrentAnalysisInputsTris(const TAnalysisTrisRecord& record);
TAnalysisInputsLottoEnalotto CurrentAnalysisInputsLottoEnalotto(TGame game, const TAnalysisLottoEnalottoRecord& record);

// The column: three sign masks, bit i = position i+1, one sign on each of the game's positions.
void CollectAnalysis1X2(TAnalysis1X2Counts& counts, const TAnalysisInputs1X2& in, const SignMasks& column);
// The eight boxes 1..32 in ascending order.
void CollectAnalysisTotogol(TAnalysisTotogolCounts& counts, const TAnalysisInputsTotogol& in,
                            const std::array<uint8_t, 8>& boxes);
// The sum of a Totogol column by 3 in the lowest byte, by 4 in the second, by 9 in the high 16 bits.
uint32_t SumRemaindersTotogol(uint16_t sum);
// The horses placed 1st, 2nd and 3rd, 1..30, all different.
void CollectAnalysisTris(TAnalysisTrisCounts& counts, const TAnalysisInputsTris& in, int h1, int h2, int h3);
// The k ascending numbers 1..90 of the column (2 <= k <= 10).
void CollectAnalysisLottoEnalotto(TAnalysisLottoEnalottoCounts& counts, const TAnalysisInputsLottoEnalotto& in,
                                  const NumberListBytes& numbers, int k);
