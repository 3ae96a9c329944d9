// What a reduced system guarantees: for every accepted column taken as the winning one, how many
// kept columns reach the top scores against it, counted in the cell of that combination of counts.
// The reduction fills the tables; the guaranteed-wins window of the winnings check reads them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/game.h"
#include "core/sign_columns.h"

// A count past a table's last cell is counted in that cell, which thus reads "so many or more".
struct TGuaranteedWins {
    // [columns with 13][columns with 12]
    std::array<std::array<uint32_t, 31>, 21> Totocalcio{};
    // [columns with 12][columns with 11][columns with 10 or more], accepted columns with a 12 or an 11
    std::array<std::array<std::array<uint32_t, 31>, 25>, 21> Totip{};
    // [columns with 10], the others
    std::array<uint32_t, 256> TotipRest{};
    // [columns with 8][columns with 7], and [columns with 6] for the others: the Totogol reduction's
    std::array<std::array<uint32_t, 193>, 21> Totogol{};
    std::array<uint32_t, 256> TotogolRest{};

    void Clear() { *this = TGuaranteedWins{}; }
};

// The program's tables, cleared when a reduced run starts.
TGuaranteedWins& GuaranteedWins();

// Counts every accepted Totogol column against the kept columns: how many share its 8 boxes, 7 and
// 6 of them; with an 8 or a 7 the cell of those two counts, else the cell of the 6s.
bool CountGuaranteedWinsTotogol(const std::vector<SignMasks>& accepted, const std::vector<SignMasks>& kept,
                                TGuaranteedWins& wins, const std::function<bool()>& stopped = {});
// Counts every accepted column of Totocalcio or Totip against the kept columns (single
// columns, as the reduction keeps them) into the game's tables. False when stopped said so first.
bool CountGuaranteedWins1X2(TGame game, const std::vector<SignMasks>& accepted, const std::vector<SignMasks>& kept,
                            TGuaranteedWins& wins, const std::function<bool()>& stopped = {});
