// The random draws of the shop systems: one system of a group, weighted by the week's technical
// percentages and held to the forecast, with the record it is written as and the columns it plays.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "reduce/shop_system_groups.h"
#include "tv/random.h"

// The weighted draw over items 1..weights.size(): r := random(total) + 1, the items walked in order of
// decreasing weight (ties: the lower item first) summing their weights until the sum reaches r; the
// item reached is drawn again until allowed says yes. The caller makes sure an allowed item of
// positive weight exists.
int WeightedDraw(TRandom& random, std::span<const uint8_t> weights, uint32_t total,
                 const std::function<bool(int item)>& allowed);

// Whether every system of the group can be drawn at all: the forecast offers enough rows, boxes,
// horses or numbers that the percentages can reach. A group that fails would be drawn forever.
bool BankGroupDrawable(const TBankForecast& forecast, const TBankGroup& group);

// One drawn system (an Enalotto system is two of these, its first group and its second).
struct TDrawnBankSystem {
    // The run's list of the system: Totocalcio, Totip the sign set of each row; the other games the
    // boxes, horses or numbers drawn, in the order drawn.
    std::array<uint8_t, 32> List{};
    // Totocalcio, Totip: per row its signs in the order they were drawn ("X1", "2X1", ...).
    std::array<std::string, 13> SignTexts;
    std::vector<uint8_t> Record;  // in the column file's layout
    uint32_t Columns = 0;         // the single columns it plays
};

TDrawnBankSystem DrawBankSystem1X2(TRandom& random, const TBankForecast& forecast, const TBankGroup& group);
TDrawnBankSystem DrawBankSystemTotogol(TRandom& random, const TBankForecast& forecast, const TBankGroup& group);
TDrawnBankSystem DrawBankSystemTris(TRandom& random, const TBankForecast& forecast, const TBankGroup& group);
TDrawnBankSystem DrawBankSystemLotto(TRandom& random, const TBankForecast& forecast, const TBankGroup& group);
// Enalotto: the first group's numbers, or (second) the second group's, none of them among first.
TDrawnBankSystem DrawBankSystemEnalotto(TRandom& random, const TBankForecast& forecast, const TBankGroup& group,
                                        bool second, const TDrawnBankSystem* first);
