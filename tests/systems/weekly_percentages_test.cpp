// The conversion of the weekly percentages: the sign games' table with its logarithms, odds, sums
// and B/V/S ranks and the messages for the rows that do not add up; the presence flags of Totogol,
// Tris and the number games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/percentage_conversions.h"
#include "core/percentage_table_1x2.h"
#include "core/percentage_tables.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "systems/weekly_data_commands.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// Feeds percentage texts into the shared weekly data, runs a conversion and checks the resulting
// tables, the presence flags and the messages shown. The records, the flags, the current game and
// the file dialogs are global, so the fixture resets them around each test and gathers error
// messages in a vector instead of showing them. The sign games go through
// ConvertWeeklyPercentages, which wants rows adding up to 100. Totogol, Tris and Lotto have
// conversions of their own that accept partly filled tables.
class WeeklyPercentagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = FileDialogs();
        // The handler captures this fixture, so TearDown has to put the saved dialogs back before
        // the object is gone.
        FileDialogs().Error = [this](const std::string& m) { errors.push_back(m); };
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
    }
    void TearDown() override
    {
        FileDialogs() = saved;
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
        Shell().CurrentGame = TGame::None;
    }
    // Every row of both kinds 45, 30, 25.
    static void FillTotocalcio()
    {
        // The list of pointers works because both tables have the same type; a table of another
        // type would stop auto from being deduced.
        for (auto* rows : {&WeeklyData().Totocalcio.TechnicalPercent, &WeeklyData().Totocalcio.PlayedPercent})
            for (auto& row : *rows) SetRow(row, "45", "30", "25");
    }
    static void SetRow(TSignPercentRow& row, const char* a, const char* b, const char* c)
    {
        row[0].Assign(a);
        row[1].Assign(b);
        row[2].Assign(c);
    }
    // The index is the game's number: the tests use 1 for Totocalcio, 2 for Totip, 4 for Totogol,
    // 5 for Tris and 6 for Lotto.
    bool TechnicalPresent(int g) const { return WeeklyDataState().TechnicalPercentagesPresent[size_t(g)]; }
    bool PlayedPresent(int g) const { return WeeklyDataState().PlayedPercentagesPresent[size_t(g)]; }

    TFileDialogs saved;
    std::vector<std::string> errors;
};

TEST_F(WeeklyPercentagesTest, RowsThatAddUpToAHundredAreConverted)
{
    Shell().CurrentGame = TGame::Totocalcio;
    FillTotocalcio();
    SetRow(WeeklyData().Totocalcio.TechnicalPercent[0], "50", "30", "20");
    SetRow(WeeklyData().Totocalcio.TechnicalPercent[1], "40", "20", "40");
    SetRow(WeeklyData().Totocalcio.PlayedPercent[0], "25", "25", "50");
    ConvertWeeklyPercentages(TGame::Totocalcio);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(TechnicalPresent(1));
    EXPECT_TRUE(PlayedPresent(1));
    const TPercentageTable1X2& t = PercentageTable1X2();
    EXPECT_EQ(t.TechnicalValue[0][0], 50);
    // Base-10 logarithm times 1000, as a whole number: log10(50) = 1.69897 gives 1699.
    EXPECT_EQ(t.TechnicalLog[0][0], 1699);
    // Natural logarithm times ten million: ln(50) = 3.9120230 gives 39120230. The played 25 below
    // gives 32188758 in the same way.
    EXPECT_EQ(t.TechnicalLn[0][SignSlot1], 39120230);
    EXPECT_DOUBLE_EQ(t.TechnicalOdds[0][SignSlot1], 1.0);
    EXPECT_DOUBLE_EQ(t.TechnicalShare[0][SignSlot1], 0.5);
    EXPECT_DOUBLE_EQ(t.Convenience[0][SignSlot1], 2.0);  // 50 / 25
    EXPECT_DOUBLE_EQ(t.PlayedOdds[0][SignSlot2], 1.0);
    EXPECT_EQ(t.PlayedLn[0][SignSlotX], 32188758);
    // sums of the smallest and largest technical percentage of each row
    EXPECT_EQ(t.MaxTechnicalSum, 50 + 40 + 11 * 45);
    EXPECT_EQ(t.MinTechnicalSum, 20 + 20 + 11 * 25);
    EXPECT_EQ(t.MaxLogSum, 1699 + 1602 + 11 * 1653);
    EXPECT_EQ(t.MinLogSum, 1301 + 1301 + 11 * 1398);
    // 50, 30, 20: B = 1, V = X, S = 2; 40, 20, 40: B = 1 (the tie goes to 1), S = X, V = 2
    const TBVSRankRows& bvs = BVSRankRows();
    // The first index is the rank and the second the sign; bit n stands for row n. The mask 3
    // keeps the two rows set by hand: sign 1 ranks B in both, giving 3, while X ranks V only in
    // row 0, giving 1, and S only in row 1, giving 2.
    EXPECT_EQ(bvs[RankB][0] & 3, 3);
    EXPECT_EQ(bvs[RankV][1] & 3, 1);
    EXPECT_EQ(bvs[RankS][2] & 3, 1);
    EXPECT_EQ(bvs[RankS][1] & 3, 2);
    EXPECT_EQ(bvs[RankV][2] & 3, 2);
    // Thirteen bits set: 45 is the largest value in the eleven filler rows too, so sign 1 ranks B
    // in every row.
    EXPECT_EQ(bvs[RankB][0], 0x1FFF);
}

TEST_F(WeeklyPercentagesTest, WrongRowsAreToldOnceEachAndMarkTheirKindAbsent)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        int messages;
    };
    const std::vector<Case> cases = {
        {"45", "30", "26", 1},  // adds up to 101
        {"", "", "", 0},        // an empty row: no message, but nothing usable
        {"99", "1", "0", 0},    // adds up to 100 with values outside 1..98
        {"4X", "30", "25", 1},  // not a number counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        errors.clear();
        Shell().CurrentGame = TGame::Totocalcio;
        // Refilling wipes the bad row of the previous case, so each case has exactly one row that
        // differs.
        FillTotocalcio();
        SetRow(WeeklyData().Totocalcio.PlayedPercent[3], c.a, c.b, c.c);
        ConvertWeeklyPercentages(TGame::Totocalcio);
        // A message depends on the sum alone: "4X" counts as 0 and leaves 55, which is reported,
        // while 99, 1, 0 reaches 100 and clears the flag silently.
        EXPECT_EQ(int(errors.size()), c.messages);
        for (const std::string& m : errors) EXPECT_EQ(m, "Le Percentuali Giocate Totocalcio sono inesatte");
        EXPECT_FALSE(PlayedPresent(1));
        EXPECT_TRUE(TechnicalPresent(1));
        // without the played percentages the convenience is 0
        EXPECT_EQ(PercentageTable1X2().Convenience[0][SignSlot1], 0.0);
    }
}

TEST_F(WeeklyPercentagesTest, TotipHasTwelveRowsAndItsOwnNameInTheMessages)
{
    Shell().CurrentGame = TGame::Totip;
    for (auto& row : WeeklyData().Totip.PlayedPercent) SetRow(row, "40", "30", "30");
    for (auto& row : WeeklyData().Totip.TechnicalPercent) SetRow(row, "40", "30", "30");
    SetRow(WeeklyData().Totip.TechnicalPercent[0], "40", "40", "30");
    // Index 11 is the last row, so the second message shows that the check reaches it. The sums
    // are 110 and 30, one message for each row.
    SetRow(WeeklyData().Totip.TechnicalPercent[11], "10", "10", "10");
    ConvertWeeklyPercentages(TGame::Totip);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Le Percentuali Tecniche Totip+ sono inesatte");
    EXPECT_FALSE(TechnicalPresent(2));
    EXPECT_TRUE(PlayedPresent(2));
    // The ranks come from the technical percentages, so they stay empty although the played rows
    // are usable.
    EXPECT_EQ(BVSRankRows(), TBVSRankRows{});
}

TEST_F(WeeklyPercentagesTest, ACellThatBeginsWithABlankIsPassedOverAndLeavesNothingUsable)
{
    Shell().CurrentGame = TGame::Totocalcio;
    FillTotocalcio();
    // Read as 5, the first cell would make the sum 105 and bring a message. The other two alone
    // reach 100, so none appears, but the kind is still marked absent.
    SetRow(WeeklyData().Totocalcio.TechnicalPercent[2], " 5", "50", "50");
    // "25 x" is cut at its blank and reads 25
    SetRow(WeeklyData().Totocalcio.TechnicalPercent[3], "45", "30", "25 x");
    ConvertWeeklyPercentages(TGame::Totocalcio);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(TechnicalPresent(1));
    EXPECT_EQ(PercentageTable1X2().TechnicalValue[3][2], 25);
    // the record keeps its texts
    EXPECT_EQ(WeeklyData().Totocalcio.TechnicalPercent[2][0].Text(), " 5");
}

TEST_F(WeeklyPercentagesTest, TheOtherGamesMarkTheirPercentagesPresentWhenTheyAreNumbers)
{
    TWeeklyDataTotogolRecord& g = WeeklyData().Totogol;
    ConvertPercentagesTotogol();
    EXPECT_FALSE(TechnicalPresent(4)) << "no percentage at all";
    g.TechnicalPercent[0].Assign("5 ");
    g.TechnicalPercent[1].Assign("0");
    g.PlayedPercent[0].Assign("12");
    ConvertPercentagesTotogol();
    EXPECT_TRUE(TechnicalPresent(4));
    EXPECT_TRUE(PlayedPresent(4));
    // The trailing blank is removed in the record itself, whereas the sign games above leave their
    // texts untouched.
    EXPECT_EQ(g.TechnicalPercent[0].Text(), "5");
    EXPECT_EQ(PercentageTableTotogol().TechnicalPercent[0], 5);
    // A zero has no logarithm, so a fixed constant takes its place; the value itself does not
    // spoil the table.
    EXPECT_EQ(PercentageTableTotogol().TechnicalLn[1], PercentLogOfZero);
    // a text that is no number reads as 0 and leaves the rest of the table usable; a value above 99
    // does not
    g.PlayedPercent[1].Assign("AB");
    ConvertPercentagesTotogol();
    EXPECT_TRUE(PlayedPresent(4));
    EXPECT_EQ(PercentageTableTotogol().PlayedPercent[1], 0);
    EXPECT_EQ(PercentageTableTotogol().PlayedLn[1], PercentLogOfZero);
    g.TechnicalPercent[2].Assign("x");
    ConvertPercentagesTotogol();
    EXPECT_TRUE(TechnicalPresent(4));
    // A negative number, unlike a text that is no number, makes the kind unusable, and the flag
    // set by the earlier conversion is cleared again.
    g.PlayedPercent[1].Assign("-1");
    ConvertPercentagesTotogol();
    EXPECT_FALSE(PlayedPresent(4));

    TWeeklyDataTrisRecord& tris = WeeklyData().Tris;
    tris.TechnicalPercent[4][1].Assign("30");  // horse 5, second place
    ConvertTechnicalPercentagesTris();
    EXPECT_TRUE(TechnicalPresent(5));
    // The table is turned round against the record: the record has horse then place, the table
    // place then horse, so [4][1] arrives at [1][4].
    EXPECT_EQ(PercentageTableTris().TechnicalPercent[1][4], 30);
    tris.TechnicalPercent[0][0].Assign("-1");
    ConvertTechnicalPercentagesTris();
    EXPECT_FALSE(TechnicalPresent(5));

    Shell().CurrentGame = TGame::Lotto;
    // One filled cell out of ninety is enough for the flag; the empty ones count as 0 and get the
    // logarithm constant checked below.
    WeeklyData().Lotto.TechnicalPercent[89].Assign("7");
    ConvertTechnicalPercentagesLottoEnalotto(TGame::Lotto);
    EXPECT_TRUE(TechnicalPresent(6));
    // Converting for Lotto must set only its own flag, although the table it fills is shared with
    // Enalotto.
    EXPECT_FALSE(TechnicalPresent(3));
    EXPECT_EQ(PercentageTableLottoEnalotto().Percent[89], 7);
    EXPECT_EQ(PercentageTableLottoEnalotto().LogPercent[0], PercentLogOfZero);
}

}  // namespace
