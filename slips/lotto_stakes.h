// The Lotto stakes: the amounts staked on the total and on each sorte (estratto .. cinquina), typed as
// check boxes in "DgImportoGiocata" and checked there, the payout per lira of each sorte by the
// numbers of a column, the stakes file <system>.IMP the system report reads, and the wheels and the
// first column of an open Lotto column file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/number_sets.h"

class TColumnFileReader;

// Index 0 the total, 1 estratto, 2 ambo, 3 terno, 4 quaterna, 5 cinquina (the dialog's words 1..6).
constexpr int StakeEntries = 6;
constexpr int LottoSorti = 5;

struct TLottoStakes {
    // The transfer record of "DgImportoGiocata": one word of check boxes per entry. Kept from one use
    // of the dialog to the next, for the whole run.
    std::array<uint16_t, StakeEntries> StakeBoxes{};
    // The amounts in lire, from the boxes; the coupon drivers use them up while they mark a coupon and
    // SaveLottoStakes gives them back.
    std::array<double, StakeEntries> Stakes{};
    // The wheels of the open Lotto file (bits 0..9 Bari .. Venezia, bit 10 "TUTTE").
    uint16_t LottoWheels = 0;
    // The first column of the open Lotto file.
    NumberSetWords NumberWords{};
};

TLottoStakes& LottoStakes();

// What each check box is worth: bit b of the total's word, of a sorte's word.
inline constexpr std::array<int32_t, 10> TotalStakeBoxValues = {1000, 2000, 3000, 4000, 5000,
                                                                10000, 20000, 30000, 40000, 50000};
inline constexpr std::array<int32_t, 16> SorteStakeBoxValues = {50,   100,  200,   300,   400,   500,   1000,  2000,
                                                                3000, 4000, 5000,  10000, 20000, 30000, 40000, 50000};
// The amount of a word of boxes: entry 0 the total (bits 0..9), the others a sorte (bits 0..15).
int32_t StakeOfBoxes(int entry, uint16_t boxes);
// The six amounts of the boxes.
std::array<double, StakeEntries> StakesOfBoxes(const std::array<uint16_t, StakeEntries>& boxes);

// The payout per lira staked on sorte k (1 estratto .. 5 cinquina) of a column of n numbers: 11.236,
// 250, 4250, 80000 and 1000000 over C(n, k); 0 where k > n. The table holds n = 1..10, the Lotto's
// columns; LottoPayoutFactor follows the same rule for any n.
extern const std::array<std::array<double, LottoSorti>, 10> LottoPayoutFactors;
double LottoPayoutFactor(int n, int k);

// The check of the stakes of a column of n numbers played on wheels: empty when they are accepted,
// otherwise the message that refuses them.
std::optional<std::string> CheckLottoStakes(const std::array<double, StakeEntries>& stakes, int n, uint16_t wheels);
// The highest win the stakes can bring (the division by 10 is the "TUTTE" rule).
int64_t LottoWinEstimate(const std::array<double, StakeEntries>& stakes, int n, bool allWheels);

// The stakes file of the current Lotto system: the systems directory + the system's name up to its
// first "." + ".IMP"; empty when the directory is not set.
std::string StakesFilePath();
// A line of the stakes file: the amount as a real in exponent form in 17 characters (" 1.0000000000E+03"),
// then CR LF.
std::string StakesFileLine(double amount);

// Reads the trailer's flags word of the open file into LottoWheels, the first record into NumberWords
// (and into the work area's number set); the place goes back to 0. A file too short leaves them as
// they were.
void ReadLottoWheels(TColumnFileReader& reader);
void ReadLottoNumbers(TColumnFileReader& reader);

// "DgImportoGiocata" on the boxes, then the checks of the stakes of the first column on the wheels.
// Cancel keeps the boxes as they were; a refusal says why and keeps what was typed for next time;
// only accepted stakes are stored and written to the stakes file. True when they were.
bool ExecLottoStakesDialog();
// Stakes from the boxes, and the stakes file rewritten (through a temporary file); a file that cannot
// be written is said, naming it, and gives false.
bool SaveLottoStakes();
