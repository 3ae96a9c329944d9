// The archive sign percentages: a match worked out by hand (the recent window of twelve contests,
// the closing occurrence before it), signs missing from the window, signs never out, an archive too
// short for any weight, results without every sign left out, and the command: the percentages
// shown, kept for the automatic forecast, and read again only when the archive changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "archives/season_studies_percentages.h"
#include "tests/archives/archive_fixture.h"
#include "tests/archives/season_studies_fixture.h"
#include "ui/shell_state.h"

namespace {

// Thirteen contests, oldest first: match 1 always 1, match 2 going round 1, X, 2.
TArchive RoundArchive(int contests = 13)
{
    TArchive a(TGame::Totocalcio);
    const char round[] = {'1', 'X', '2'};
    for (int i = 0; i < contests; ++i) {
        std::string signs = "1111111111111";
        signs[1] = round[i % 3];
        a.PutSeason(a.Count(), SignResult(1999 + i / 10, 1 + i % 10, signs));
    }
    return a;
}

TEST(SignPercentagesTest, TheWeightOfAGap)
{
    EXPECT_DOUBLE_EQ(GapWeight(0), 0.0);
    EXPECT_NEAR(GapWeight(1), 100.0 / 3, 1e-9);
    EXPECT_NEAR(GapWeight(2), 500.0 / 9, 1e-9);
    EXPECT_NEAR(GapWeight(3), 1900.0 / 27, 1e-9);
}

TEST(SignPercentagesTest, AMatchWorkedOutByHand)
{
    const std::optional<TStatisticPercentages1X2> p = ArchiveSignPercentages(RoundArchive(), 13);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Computed);
    // match 2, newest first 1 2 X 1 2 X 1 2 X 1 2 X | 1: the 1s weigh 0, w(2) three times and w(3)
    // for the one before the window; the Xs w(2) four times; the 2s w(1) and w(2) three times. Each
    // mean times its outings (5, 4, 4) over 1000 gives 0.2370, 0.2222 and 0.2000 of 0.6593.
    EXPECT_EQ(p->Percent[1], (std::array<uint8_t, 3>{36, 34, 30}));
    // match 1: every contest a 1; X and 2 never out weigh nothing
    EXPECT_EQ(p->Percent[0], (std::array<uint8_t, 3>{100, 0, 0}));
}

TEST(SignPercentagesTest, ASignMissingFromTheWindowWeighsItsWholeGap)
{
    // match 2: X, 2, then twelve 1s: X weighs w(14), 2 weighs w(13); the 1s, out in every recent
    // contest, weigh w(0) = 0
    TArchive a(TGame::Totocalcio);
    a.PutSeason(0, SignResult(1999, 1, "1X11111111111"));
    a.PutSeason(1, SignResult(1999, 2, "1211111111111"));
    for (int c = 3; c <= 14; ++c) a.PutSeason(a.Count(), SignResult(1999, c, "1111111111111"));
    const std::optional<TStatisticPercentages1X2> p = ArchiveSignPercentages(a, 13);
    ASSERT_TRUE(p);
    const double x = GapWeight(14), two = GapWeight(13);
    const int px = int(std::floor(x / (x + two) * 100 + 0.5));
    EXPECT_EQ(p->Percent[1], (std::array<uint8_t, 3>{0, uint8_t(px), uint8_t(100 - px)}));
    EXPECT_EQ(px, 50);
}

TEST(SignPercentagesTest, NoWeightAnywhereGivesThirtyThreeThirtyThreeThirtyFour)
{
    // twelve contests, all 1s: the 1s weigh 0, the others were never out; nothing to divide by
    const std::optional<TStatisticPercentages1X2> p = ArchiveSignPercentages(RoundArchive(12), 13);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Percent[0], (std::array<uint8_t, 3>{33, 33, 34}));
}

TEST(SignPercentagesTest, AResultWithoutEverySignIsNotACountedContest)
{
    TArchive withOpen = RoundArchive();
    withOpen.PutSeason(withOpen.Count(), SignResult(2001, 4, "-------------"));
    withOpen.PutSeason(withOpen.Count(), SignResult(2001, 5, "1X2X1X2X1X2X-"));
    EXPECT_EQ(ArchiveSignPercentages(withOpen, 13)->Percent, ArchiveSignPercentages(RoundArchive(), 13)->Percent);
    const TArchive open = ArchiveOf(TGame::Totocalcio, {SignResult(2001, 4, "-------------")});
    EXPECT_FALSE(ArchiveSignPercentages(open, 13));
    EXPECT_FALSE(ArchiveSignPercentages(TArchive(TGame::Totocalcio), 13));
}

class SignPercentagesCommandTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        savedGame = Shell().CurrentGame;
        savedPercentages = StatisticPercentages();
        Shell().CurrentGame = TGame::Totocalcio;
    }
    void TearDown() override
    {
        Shell().CurrentGame = savedGame;
        StatisticPercentages() = savedPercentages;
        ArchiveTest::TearDown();
    }
    std::string Path() const { return home + "TOTOCALC.CON"; }
    TGame savedGame = TGame::None;
    TStatisticPercentages1X2 savedPercentages;
};

TEST_F(SignPercentagesCommandTest, TheAutomaticForecastGetsThemSilentlyAndAChangedArchiveIsReadAgain)
{
    // no archive: nothing computed, nothing said
    StatisticPercentages().Computed = true;
    ComputeStatisticPercentages1X2(false);
    EXPECT_FALSE(StatisticPercentages().Computed);
    EXPECT_TRUE(errors.empty());
    PutFileBytes(Path(), RoundArchive().Bytes());
    ComputeStatisticPercentages1X2(false);
    ASSERT_TRUE(StatisticPercentages().Computed);
    EXPECT_EQ(StatisticPercentages().Percent[1], (std::array<uint8_t, 3>{36, 34, 30}));
    // the archive changed as the upkeep changes it: a new file in its place
    const std::string next = Path() + ".new";
    PutFileBytes(next, RoundArchive(12).Bytes());
    std::filesystem::rename(next, Path());
    ComputeStatisticPercentages1X2(false);
    EXPECT_EQ(StatisticPercentages().Percent[0], (std::array<uint8_t, 3>{33, 33, 34}));
    // an archive without any whole result: the forecast tells it, not the computation
    PutFileBytes(Path(), ArchiveOf(TGame::Totocalcio, {SignResult(2001, 4, "-------------")}).Bytes());
    ComputeStatisticPercentages1X2(false);
    EXPECT_FALSE(StatisticPercentages().Computed);
    EXPECT_TRUE(errors.empty() && informed.empty());
}

TEST_F(SignPercentagesCommandTest, ShownTheyTellAnArchiveThatCannotGiveThem)
{
    ComputeStatisticPercentages1X2(true);
    EXPECT_EQ(errors, std::vector<std::string>{CannotLoadArchiveMessage});
    PutFileBytes(Path(), {});
    ComputeStatisticPercentages1X2(true);
    EXPECT_EQ(informed.size(), 1u);
    // other games have no sign percentages
    Shell().CurrentGame = TGame::Totogol;
    StatisticPercentages().Computed = true;
    ComputeStatisticPercentages1X2(true);
    EXPECT_TRUE(StatisticPercentages().Computed);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
