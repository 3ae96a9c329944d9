// What every Totip driver shares: the cells of a slip (8 columns of 12 boxes, each box one, two or
// three of the signs 1, X, 2), the Corsa+ races picked for each slip and the slip's heading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int TotipBoxCount = 12;
constexpr int TotipSlipColumns = 8;
constexpr int PlusRaceBoxCount = 16;

// The Corsa+ of the slip being printed: PlusRaceFlags[r] is 1 when race r (1..16) is picked;
// PlusRaceCursor counts the Corsa+ boxes of the slip printed so far.
struct TTotipPlusRaces {
    std::array<uint8_t, PlusRaceBoxCount + 1> PlusRaceFlags{};
    uint16_t PlusRaceCursor = 0;
};
TTotipPlusRaces& TotipPlusRaces();

// Picks the Corsa+ races of the next slip: PlusRaceCount races of the print's race mask, each drawn
// with the same chance among the races of the mask not taken yet (through the print's random
// source); none when the game is not Totip or the count is 0. The cursor goes back to the first box.
void PickPlusRacesTotip();
// Steps the cursor to the next Corsa+ box: whether that box is a picked race.
bool NextPlusRaceBoxMarked();
// The races picked, in ascending order.
std::vector<uint8_t> PickedPlusRaces();

// The sign set (bit 0 sign 1, bit 1 X, bit 2 sign 2) of box 1..12 of column c of the slip just read;
// 0 for a column beyond the slip.
uint8_t TotipBoxSet(int column, int box);
// Whether sign s (0 sign 1, 1 X, 2 sign 2) is in that box.
bool TotipCellMarked(int column, int box, int sign);

// The heading of slip n: the file's name, "/", n, "/", the slip's cost.
std::string SlipHeadingTextTotip(int32_t slip);
