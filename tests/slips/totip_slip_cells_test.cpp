// The Corsa+ races picked for a Totip slip: as many as are played, only races offered, each offered
// race reached, an end however the count stands, nothing for another game; the boxes counted by the
// cursor; the mark spacing each game's question offers.
#include <gtest/gtest.h>

#include <map>

#include "slips/mark_spacing.h"
#include "slips/totip_slip_cells.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/totip_tris_slip_test_support.h"

namespace {

class TotipPlusRacePickTest : public ::testing::Test {
protected:
    TotipPlusRacePickTest() { SlipPrint().Game = TGame::Totip; }
    ~TotipPlusRacePickTest() override { SlipPrint() = TSlipPrintState(); }

    TScriptedPrint print{2024};
    TTotipTrisPrint totip;
};

TEST_F(TotipPlusRacePickTest, EveryRaceOfferedComesUpAndNoOtherOne)
{
    totip.PlusRaces({2, 5, 9, 16}, 2);
    std::map<int, int> times;
    for (int slip = 0; slip < 400; ++slip) {
        PickPlusRacesTotip();
        const std::vector<uint8_t> races = PickedPlusRaces();
        ASSERT_EQ(races.size(), 2u);
        for (uint8_t r : races) ++times[r];
    }
    ASSERT_EQ(times.size(), 4u);
    for (int r : {2, 5, 9, 16}) {
        // a fair pick gives each race about 200 of the 800 places
        EXPECT_GT(times[r], 140) << r;
        EXPECT_LT(times[r], 260) << r;
    }
}

TEST_F(TotipPlusRacePickTest, ThePickAlwaysEnds)
{
    struct TCase {
        const char* what;
        std::vector<int> offered;
        uint16_t count;
        size_t picked;
    };
    const TCase cases[] = {
        {"all the races offered are played", {3, 7, 12}, 3, 3},
        {"more played than offered", {3, 7}, 5, 2},
        {"every race", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16, 16},
        {"none played", {3, 7}, 0, 0},
        {"none offered", {}, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        totip.PlusRaces(c.offered, c.count);
        PickPlusRacesTotip();
        EXPECT_EQ(PickedPlusRaces().size(), c.picked);
    }
}

TEST_F(TotipPlusRacePickTest, TheCursorCountsTheBoxesOfTheSlipAndOtherGamesPickNothing)
{
    totip.PlusRaces({4, 16}, 2);
    PickPlusRacesTotip();
    EXPECT_EQ(PickedPlusRaces(), (std::vector<uint8_t>{4, 16}));
    std::vector<int> marked;
    for (int box = 1; box <= 17; ++box)
        if (NextPlusRaceBoxMarked()) marked.push_back(box);
    EXPECT_EQ(marked, (std::vector<int>{4, 16}));
    // the next slip starts at its first box again
    PickPlusRacesTotip();
    EXPECT_EQ(TotipPlusRaces().PlusRaceCursor, 0);

    SlipPrint().Game = TGame::Tris;
    PickPlusRacesTotip();
    EXPECT_TRUE(PickedPlusRaces().empty());
}

TEST(MarkSpacingTest, EachGamesQuestionOffersItsOwnLastAnswer)
{
    TTotipTrisPrint start;
    EXPECT_EQ(MarkSpacing(), 0);
    EXPECT_EQ(MarkSpacingOffered(TGame::Totip), 0);
    MarkSpacingAnswered(TGame::Totip, 5);
    EXPECT_EQ(MarkSpacing(), 5);
    EXPECT_EQ(MarkSpacingOffered(TGame::Totip), 5);
    // the Tris question has not been answered: it does not offer the Totip spacing
    EXPECT_EQ(MarkSpacingOffered(TGame::Tris), 0);
    // an Enalotto Sprint 900 print sets its own gap, which no question offers
    SetMarkSpacing(14);
    EXPECT_EQ(MarkSpacing(), 14);
    EXPECT_EQ(MarkSpacingOffered(TGame::Totip), 5);
    EXPECT_EQ(MarkSpacingOffered(TGame::Tris), 0);
    MarkSpacingAnswered(TGame::Tris, 2);
    EXPECT_EQ(MarkSpacing(), 2);
    EXPECT_EQ(MarkSpacingOffered(TGame::Totip), 5);
}

}  // namespace
