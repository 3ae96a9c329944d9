// The panes of the Futuro and Section band editors on a week worked out by hand: the checked counts
// and the probability they cover per group and in all, and the signs the checked combinations give
// each match, in the Section's order where it applies.
#include <gtest/gtest.h>

#include "conditions/method_band_records.h"
#include "core/weekly_data_records.h"
#include "editors/band_editor_views.h"
#include "expand/method_ranking.h"
#include "tests/editors/hand_worked_week.h"
#include "tv/codepage.h"

namespace {

struct Lists {
    std::array<std::vector<std::string>, 4> items = {std::vector<std::string>(27, std::string(11, ' ')),
                                                     std::vector<std::string>(27, std::string(11, ' ')),
                                                     std::vector<std::string>(27, std::string(11, ' ')),
                                                     std::vector<std::string>(81, std::string(11, ' '))};
    void Check(int group, int rank, char mark = char(CheckMarkChar)) { items[size_t(group)][size_t(rank - 1)][9] = mark; }
    TMethodItemLists View() const { return {&items[0], &items[1], &items[2], &items[3]}; }
};

std::string Cp(const char* utf8)
{
    return Utf8ToCp437(utf8);
}

class BandEditorPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::array<int32_t, 162> logs{};
        saved = FuturoRanking();
        RankMethodGroups(HandWeek(), FuturoRanking(), logs);
        WeeklyData().Totocalcio.Matches[0].HomeTeam.Assign("ROMA");
        WeeklyData().Totocalcio.Matches[0].AwayTeam.Assign("LAZIO");
    }
    void TearDown() override
    {
        FuturoRanking() = saved;
        ClearWeeklyData();
    }
    TMethodRanking saved;
};

TEST_F(BandEditorPanes, CountsAndCoveredProbability)
{
    Lists lists;
    // nothing checked, and a mark other than the check mark counts as none
    lists.Check(0, 5, 'x');
    std::array<std::string, 2> rows = TotalPaneTexts(false, lists.View());
    EXPECT_EQ(rows[0], Cp("─ 00─  0.00%─ ─ 00─  0.00%─ ─ 00─  0.00%─ ─ 00─  0.00%─"));
    EXPECT_EQ(rows[1], Cp("─ Probabilità Totale :   0.00%─────────────────────────"));

    // trio 1: 111 and 1X1 at 16.8 % each; trio 2 and 3: 111 at 12.5 %; the quartet's 1111 at 6.25 %
    lists.Check(0, 1);
    lists.Check(0, 2);
    lists.Check(1, 1);
    lists.Check(3, 1);
    rows = TotalPaneTexts(false, lists.View());
    EXPECT_EQ(rows[0], Cp("─ 02─ 33.60%─ ─ 01─ 12.50%─ ─ 00─  0.00%─ ─ 01─  6.25%─"));
    EXPECT_EQ(rows[1], Cp("─ Probabilità Totale :   0.00%─────────────────────────"));
    for (int k = 1; k <= 27; ++k) lists.Check(2, k);
    rows = TotalPaneTexts(false, lists.View());
    // 0.336 x 0.125 x 1 x 0.0625 = 0.2625 %
    EXPECT_EQ(rows[0], Cp("─ 02─ 33.60%─ ─ 01─ 12.50%─ ─ 27─100.00%─ ─ 01─  6.25%─"));
    EXPECT_EQ(rows[1], Cp("─ Probabilità Totale :   0.26%─────────────────────────"));
}

TEST_F(BandEditorPanes, SignsOfTheCheckedCombinationsPerMatch)
{
    Lists lists;
    lists.Check(0, 1);  // 111
    lists.Check(0, 2);  // 1X1
    lists.Check(0, 3);  // 121
    lists.Check(3, 1);  // 1111
    lists.Check(3, 2);  // 111X
    const std::array<std::string, 13> rows = SignsPaneTexts(false, lists.View());
    EXPECT_EQ(rows[0], "01 ROM-LAZ:1");
    EXPECT_EQ(rows[1], "02 -:1X2");
    EXPECT_EQ(rows[2], "03 -:1");
    EXPECT_EQ(rows[3], "04 -:");
    EXPECT_EQ(rows[9], "10 -:1");
    EXPECT_EQ(rows[12], "13 -:1X");
    // Section: position 1 shows the match placed there, with the signs of position 1
    const std::array<uint8_t, 13> savedOrder = SectionMatchOrder();
    const TMethodRanking savedSection = SectionRanking();
    SectionRanking() = FuturoRanking();
    SectionMatchOrder() = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::array<std::string, 13> section = SignsPaneTexts(true, lists.View());
    EXPECT_EQ(section[1], "12 -:1X2");
    EXPECT_EQ(section[12], "01 ROM-LAZ:1X");
    SectionMatchOrder() = savedOrder;
    SectionRanking() = savedSection;
}

}  // namespace
