// The Lindoret estimate of the Totogol percentages: from four values typed per match in "DgLindoret"
// the 32 matches share 800 percentage points (100 for each of the eight boxes of a winning column),
// written as the technical percentages of the weekly-data dialog, with each match's rank as its played
// percentage.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class TDialog;
class TGroup;

using TLindoretValues = std::array<std::array<double, 4>, 32>;

struct LindoretEstimate {
    std::array<double, 32> Share{};  // of the 800 points
    std::array<int, 32> Technical{};  // matches 1..31 rounded, match 32 what is left of 800
    std::array<int, 32> Rank{};       // 1 for the largest share; equal shares by match number
};

// The weight of the contest number (its first character when it holds a blank): 25 unless it is a
// number from 1 to 50.
double LindoretWeight(std::string_view contestNumber);
// None when every value is 0 and the shares cannot be worked out.
std::optional<LindoretEstimate> EstimateLindoretShares(const TLindoretValues& values, double weight);

// A percentage as the weekly data hold it: the number's first two characters.
std::string LindoretPercentText(int value);

// The match labels of "DgLindoret": the first three letters of each team, banded as the Totogol
// weekly data.
void InsertLindoretMatchLabels(TGroup& dialog);

// The weekly-data dialog's "~L~indoret": the values into LindoretData, then the estimate into the
// dialog's percentages; nothing changes in it when the user cancels.
void EstimateLindoretPercentages(TDialog& weeklyDataDialog);
