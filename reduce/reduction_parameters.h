// The working parameters of a reduction as the game's reduction settings give them: the method, the
// score thresholds, the starting need, the tries, the coverage and the second tolerance.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "expand/expansion_settings.h"

struct TReductionParameters {
    TGame Game = TGame::Totocalcio;
    int Matches = 13;                // the positions of a column
    uint16_t Method = 1;             // 1 coverage passes with tries, 2 one first-fit pass
    uint16_t AllowedErrors = 0;
    int ScoreThreshold = 12;         // a score above it covers, a score equal to it lowers the need
    int NeighbourThreshold = 11;
    uint8_t StartNeed = 1;
    uint32_t Tries = 1;
    uint16_t CoveragePercent = 100;  // 0..255
    int Tolerance = 12;              // method 2: a kept column scoring above it covers
    bool RefineNeighbours = false;
};

// SetReductionParams for Totocalcio, Totip and Totogol (whose positions are the 8 boxes of a column).
// The texts of the settings read as the settings dialog leaves them; a field left empty reads as a
// starting need of 1, one try, a coverage of 100% and a second tolerance of the errors plus one (the
// guarantee of the errors), and a typed 0 as the starting need or the tries counts as 1, since a pass
// needs both.
TReductionParameters ReductionParametersFor(TGame game, const TReductionSettingsRecord& settings);

// The method the game and its errors call for: 2 for Totocalcio with 2 errors or more and for Totip
// with 3 or more, else 1.
uint16_t ReductionMethodFor(TGame game, uint16_t allowedErrors);

// The columns a pass must cover: percent of the stored columns, halves rounded up.
uint32_t CoverageLimit(uint16_t percent, uint32_t storedColumns);
