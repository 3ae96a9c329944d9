// A week of Totocalcio or Totip percentages for the tests of the conditions and windows that read
// them, and what the tests work out from it themselves: the rank of each sign as the rule words it,
// a column as B, V and S letters, and the payouts of a column in plain doubles.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/percentage_table_1x2.h"
#include "core/sign_columns.h"
#include "core/weekly_data_records.h"
#include "systems/weekly_data_commands.h"
#include "ui/shell_state.h"

using TWeekRows = std::array<std::array<int, 3>, 13>;

// Rows 4, 9 and 13 hold ties: 35 35 30, 30 40 30.
constexpr TWeekRows TechnicalWeek = {{{45, 30, 25}, {50, 30, 20}, {60, 20, 20}, {35, 35, 30}, {45, 30, 25},
                                      {40, 35, 25}, {20, 40, 40}, {55, 25, 20}, {30, 40, 30}, {65, 20, 15},
                                      {30, 45, 25}, {50, 30, 20}, {35, 35, 30}}};
constexpr TWeekRows PlayedWeek = {{{50, 30, 20}, {55, 25, 20}, {65, 20, 15}, {30, 40, 30}, {40, 35, 25},
                                   {45, 30, 25}, {30, 40, 30}, {60, 20, 20}, {25, 45, 30}, {70, 20, 10},
                                   {25, 45, 30}, {55, 25, 20}, {30, 40, 30}}};

// The week's texts into the weekly data of the game (Totip takes the first 12 rows; a kind left
// out stays empty), converted as the program converts them.
inline void SetWeek(TGame game, bool technical = true, bool played = true, const TWeekRows& t = TechnicalWeek,
                    const TWeekRows& p = PlayedWeek)
{
    TWeeklyData& week = WeeklyData();
    for (size_t r = 0; r < 13; ++r)
        for (size_t s = 0; s < 3; ++s) {
            const std::string tt = technical ? std::to_string(t[r][s]) : "";
            const std::string pp = played ? std::to_string(p[r][s]) : "";
            if (game == TGame::Totocalcio) {
                week.Totocalcio.TechnicalPercent[r][s].Assign(tt);
                week.Totocalcio.PlayedPercent[r][s].Assign(pp);
            } else if (r < 12) {
                week.Totip.TechnicalPercent[r][s].Assign(tt);
                week.Totip.PlayedPercent[r][s].Assign(pp);
            }
        }
    Shell().CurrentGame = game;
    ConvertWeeklyPercentages(game);
}

inline int SignIndex(char c)
{
    return c == '1' ? 0 : c == 'X' ? 1 : 2;
}

// The masks of a column written as its signs, match 1 first.
inline SignMasks Column(std::string_view signs)
{
    SignMasks m{0, 0, 0};
    for (size_t i = 0; i < signs.size(); ++i)
        m[size_t(SignIndex(signs[i]))] |= uint16_t(1u << i);
    return m;
}

// The signs of a column's masks, match 1 first.
inline std::string SignsOf(const SignMasks& m, int n = 13)
{
    std::string signs;
    for (int r = 0; r < n; ++r)
        signs += (m[0] >> r) & 1 ? '1' : (m[1] >> r) & 1 ? 'X' : '2';
    return signs;
}

// The technical rank of each sign on row r as the rule has it: B the largest percentage (ties
// to 1, then X), S the smallest (ties to 2, then X), V the remaining one.
inline std::array<int, 3> OwnRanks(const TWeekRows& week, size_t r)
{
    const auto& t = week[r];
    const int b = t[0] >= t[1] && t[0] >= t[2] ? 0 : t[1] >= t[0] && t[1] >= t[2] ? 1 : 2;
    const int s = t[2] <= t[0] && t[2] <= t[1] ? 2 : t[1] <= t[0] && t[1] <= t[2] ? 1 : 0;
    std::array<int, 3> rankOfSign{};
    rankOfSign[size_t(b)] = RankB;
    rankOfSign[size_t(3 - b - s)] = RankV;
    rankOfSign[size_t(s)] = RankS;
    return rankOfSign;
}

// The column as B, V and S letters, match 1 first.
inline std::string OwnBVS(std::string_view column)
{
    std::string out;
    for (size_t r = 0; r < column.size(); ++r)
        out += "BVS"[OwnRanks(TechnicalWeek, r)[size_t(SignIndex(column[r]))]];
    return out;
}

inline int LongestRunOf(std::string_view letters, char c)
{
    int best = 0, run = 0;
    for (char l : letters) {
        run = l == c ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// What the BVS interruptions count of a column's letters: per letter the matches of it followed by
// another letter, and the longest run of consecutive changes.
struct OwnInterruptions {
    std::array<int, 3> Ends{};
    int General = 0;
    int LongestChanges = 0;
};

inline OwnInterruptions InterruptionsOf(std::string_view letters)
{
    OwnInterruptions v;
    int changes = 0;
    for (size_t j = 0; j + 1 < letters.size(); ++j) {
        const bool change = letters[j] != letters[j + 1];
        if (change) {
            ++v.Ends[std::string_view("BVS").find(letters[j])];
            ++v.General;
        }
        changes = change ? changes + 1 : 0;
        v.LongestChanges = std::max(v.LongestChanges, changes);
    }
    return v;
}

// The payouts of a column worked out in doubles from the percentages, millions of lire: first
// category F / P, second F / (P x S), with P the product of the percentages of its signs over 100
// and S the sum of (100 - p) / p; F the payout of a column sure to win, lire.
struct OwnPayouts {
    double Played1, Technical1, Played2, Technical2;
};

inline OwnPayouts PayoutsOf(std::string_view column, double f)
{
    double pp = 1, pt = 1, sp = 0, st = 0;
    for (size_t r = 0; r < column.size(); ++r) {
        const size_t s = size_t(SignIndex(column[r]));
        const double p = PlayedWeek[r][s], t = TechnicalWeek[r][s];
        pp *= p / 100;
        pt *= t / 100;
        sp += (100 - p) / p;
        st += (100 - t) / t;
    }
    return {f / pp / 1e6, f / pt / 1e6, f / (pp * sp) / 1e6, f / (pt * st) / 1e6};
}
