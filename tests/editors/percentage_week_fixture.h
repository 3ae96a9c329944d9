// A week of Totocalcio or Totip percentages for the conditions that read them: the texts into the
// weekly data and converted as the program converts them, and the columns of a test written as
// their signs ("1X21..."), with the percentages at hand for the sums the tests work out themselves.
#pragma once

#include <array>
#include <string_view>

#include "core/percentage_table_1x2.h"
#include "core/sign_columns.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "systems/weekly_data_commands.h"
#include "tests/conditions/condition_fixture.h"

using TWeekRows = std::array<std::array<int, 3>, 13>;

// Rows 4, 9 and 13 hold ties: 35 35 30, 30 40 30.
constexpr TWeekRows TechnicalWeek = {{{45, 30, 25}, {50, 30, 20}, {60, 20, 20}, {35, 35, 30}, {45, 30, 25},
                                      {40, 35, 25}, {20, 40, 40}, {55, 25, 20}, {30, 40, 30}, {65, 20, 15},
                                      {30, 45, 25}, {50, 30, 20}, {35, 35, 30}}};
constexpr TWeekRows PlayedWeek = {{{50, 30, 20}, {55, 25, 20}, {65, 20, 15}, {30, 40, 30}, {40, 35, 25},
                                   {45, 30, 25}, {30, 40, 30}, {60, 20, 20}, {25, 45, 30}, {70, 20, 10},
                                   {25, 45, 30}, {55, 25, 20}, {30, 40, 30}}};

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

class PercentageWeekTest : public ConditionTest {
protected:
    void TearDown() override
    {
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
        PercentageTable1X2() = TPercentageTable1X2{};
        BVSRankRows() = TBVSRankRows{};
        ConditionTest::TearDown();
    }

    // The week of the game (Totip takes the first 12 rows); a kind left out stays empty.
    static void SetWeek(TGame game, bool technical = true, bool played = true, const TWeekRows& t = TechnicalWeek,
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
};
