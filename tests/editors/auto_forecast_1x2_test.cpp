// The automatic forecast of the sign games: the forecast written from a ranking with its triples and
// doubles where the matches are closest, a sign added or removed, the rankings of the week, and the
// tools on the record of a forecast dialog.
#include "tests/editors/percentage_week_fixture.h"

#include "conditions/short_string.h"
#include "editors/auto_forecast_1x2.h"

namespace {

TSignRanking1X2 Ranking(std::initializer_list<std::array<double, 3>> rows, uint8_t mode = GenerateTechnical)
{
    TSignRanking1X2 r;
    r.Positions = int(rows.size());
    r.Mode = mode;
    size_t i = 0;
    for (const auto& row : rows)
        r.Values[i++] = row;
    return r;
}

std::vector<std::string> Texts(const TForecastRowTexts& rows, int n)
{
    return {rows.begin(), rows.begin() + n};
}

TEST(AutoForecast1X2, TriplesAndDoublesGoWhereTheMatchesAreClosest)
{
    // Spreads 40, 60, 10, 35, 80; gaps 10, 40, 5, 0, 80.
    const TSignRanking1X2 r =
        Ranking({{50, 40, 10}, {70, 30, 10}, {40, 35, 30}, {45, 45, 10}, {10, 10, 90}});
    struct Case {
        int triples, doubles;
        std::vector<std::string> rows;
    } cases[] = {
        {0, 0, {"1", "1", "1", "1", "2"}},
        // The closest spread takes the triple, best, middle, worst; the smallest gap the double.
        {1, 0, {"1", "1", "1X2", "1", "2"}},
        {1, 2, {"1X", "1", "1X2", "1X", "2"}},
        // 45, 45, 10 ranks 1, X, 2 and its gap 0 makes it the first double.
        {0, 1, {"1", "1", "1", "1X", "2"}},
        {5, 0, {"1X2", "1X2", "1X2", "1X2", "21X"}},
        // No free match left: the counts asked for are not all placed.
        {4, 3, {"1X2", "1X2", "1X2", "1X2", "21"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(GenerateAutoForecast(r, c.triples, c.doubles), 5), c.rows) << c.triples << " " << c.doubles;
}

TEST(AutoForecast1X2, TiesGoToTheEarlierMatchAndALastDoubleMovesToTheLaterBestSign)
{
    // Equal spreads: the triple goes to the first.
    const TSignRanking1X2 spreads = Ranking({{50, 30, 20}, {50, 30, 20}});
    EXPECT_EQ(Texts(GenerateAutoForecast(spreads, 1, 0), 2), (std::vector<std::string>{"1X2", "1"}));
    // Equal gaps of the last double: it moves to the match whose best sign comes later in 1, X, 2.
    const TSignRanking1X2 gaps = Ranking({{50, 30, 20}, {30, 50, 20}});
    EXPECT_EQ(Texts(GenerateAutoForecast(gaps, 0, 1), 2), (std::vector<std::string>{"1", "X1"}));
    // A gap of 100 or more is never closed by a double.
    const TSignRanking1X2 far = Ranking({{150, 20, 10}});
    EXPECT_EQ(Texts(GenerateAutoForecast(far, 0, 1), 1), (std::vector<std::string>{"1"}));
}

TEST(AutoForecast1X2, ASignIsAddedAtItsBestValueAndRemovedAtItsWorst)
{
    const TSignRanking1X2 r = Ranking({{50, 30, 20}, {40, 35, 25}, {20, 45, 35}});
    TForecastRowTexts rows;
    rows[0] = "1";
    rows[1] = "1X";
    rows[2] = "X";
    AddForecastSign(r, rows);
    EXPECT_EQ(Texts(rows, 3), (std::vector<std::string>{"1", "1X", "X2"}));
    AddForecastSign(r, rows);
    EXPECT_EQ(Texts(rows, 3), (std::vector<std::string>{"1X", "1X", "X2"}));
    // The lowest value among matches of two signs or more; a single sign stays.
    RemoveForecastSign(r, rows);
    EXPECT_EQ(Texts(rows, 3), (std::vector<std::string>{"1", "1X", "X2"}));
    TForecastRowTexts full;
    full[0] = full[1] = full[2] = "1X2";
    AddForecastSign(r, full);
    EXPECT_EQ(Texts(full, 3), (std::vector<std::string>{"1X2", "1X2", "1X2"}));
    TForecastRowTexts singles;
    singles[0] = "1";
    singles[1] = "X";
    singles[2] = "2";
    RemoveForecastSign(r, singles);
    EXPECT_EQ(Texts(singles, 3), (std::vector<std::string>{"1", "X", "2"}));
}

class AutoForecastWeek1X2Test : public PercentageWeekTest {};

TEST_F(AutoForecastWeek1X2Test, TheRankingsReadTheWeekAndTheToolsWorkOnTheDialogsRecord)
{
    SetWeek(TGame::Totocalcio);
    const TSignRanking1X2 technical = SignRankingOf(TGame::Totocalcio, GenerateTechnical);
    const TSignRanking1X2 convenience = SignRankingOf(TGame::Totocalcio, GenerateConvenience);
    for (size_t r = 0; r < 13; ++r)
        for (size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(technical.Values[r][s], TechnicalWeek[r][s]);
            EXPECT_NEAR(convenience.Values[r][s], double(TechnicalWeek[r][s]) / PlayedWeek[r][s], 1e-9);
        }
    // The favourites of the week (ties to 1, then X), then the sign of highest percentage missing: 2 of
    // match 7 (20 40 40), which the removal then takes back as the first of its two lowest.
    const TForecastRowTexts favourites = GenerateAutoForecast(technical, 0, 0);
    EXPECT_EQ(Texts(favourites, 13), (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "X", "1", "X", "1",
                                                                "X", "1", "1"}));
    std::vector<uint8_t> record(52, 0);
    for (size_t r = 0; r < 13; ++r)
        SetShortTextAt(record, 4 * r, 3, favourites[r]);
    ASSERT_TRUE(AddForecastSignTool1X2(GenerateTechnical, record));
    EXPECT_EQ(ShortTextAt(record, 24, 3), "X2");
    EXPECT_EQ(ShortTextAt(record, 12, 3), "1");
    ASSERT_TRUE(RemoveForecastSignTool1X2(GenerateTechnical, record));
    EXPECT_EQ(ShortTextAt(record, 24, 3), "2");
    // Totip writes 12 matches and leaves the thirteenth as it was.
    SetWeek(TGame::Totip);
    SetShortTextAt(record, 48, 3, "?");
    ASSERT_TRUE(AddForecastSignTool1X2(GenerateTechnical, record));
    EXPECT_EQ(ShortTextAt(record, 48, 3), "?");
}

}  // namespace
