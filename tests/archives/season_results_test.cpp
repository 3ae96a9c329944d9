// The results of the season games and of Tris as the upkeep dialogs edit them, and where a contest
// the user names lies in the archive (the seasons ordered by their years across 1999/2000).
#include <gtest/gtest.h>

#include "archives/season_results.h"
#include "tests/archives/archive_fixture.h"

namespace {

TEST(SeasonResults, SignTextsRoundTripWithTheirGroups)
{
    const std::array<uint16_t, 3> totocalcio = {0x0709, 0x1092, 0x0064};  // positions 1 4 9 10 11, 2 5 8 13, 3 6 7
    EXPECT_EQ(FormatResult1X2(TGame::Totocalcio, totocalcio), "1X2.1X2.2X1.11-X");
    EXPECT_EQ(ParseResult1X2(TGame::Totocalcio, "1X2.1X2.2X1.11-X"), totocalcio);
    EXPECT_EQ(ParseResult1X2(TGame::Totocalcio, "1X21X22X111-X"), totocalcio);  // typed without its dots
    const std::array<uint16_t, 3> totip = ParseResult1X2(TGame::Totip, "12.X1.21.XX.12.2X");
    EXPECT_EQ(FormatResult1X2(TGame::Totip, totip), "12.X1.21.XX.12.2X");
    EXPECT_EQ(totip[0] | totip[1] | totip[2], 0x0FFF);
    // a blank, a "-" or any other character leaves the position without sign; two signs show the first
    const std::array<uint16_t, 3> holes = ParseResult1X2(TGame::Totip, "1 .-1.21.XX.12.2x");
    EXPECT_EQ((holes[0] | holes[1] | holes[2]) & 0b1000'0000'0110, 0);
    EXPECT_EQ(FormatResult1X2(TGame::Totocalcio, {0x1FFF, 0x1FFF, 0}), "111.111.111.1111");
}

TEST(SeasonResults, TotogolTakesEightDifferentBoxesOf1To32InOrderOrNone)
{
    struct Case {
        TResultBoxTexts texts;
        bool accepted;
    };
    const Case cases[] = {
        {{"3", "7", "12", "15", "16", "22", "30", "32"}, true},
        {{"", "", "", "", "", "", "", ""}, true},            // a result not known yet
        {{"--", "--", "--", "--", "--", "--", "--", "--"}, true},
        {{"3", "12", "7", "15", "16", "22", "30", "32"}, false},  // out of order
        {{"3", "7", "7", "15", "16", "22", "30", "32"}, false},   // a box twice
        {{"3", "7", "12", "15", "16", "22", "30", "33"}, false},  // past 32
        {{"0", "7", "12", "15", "16", "22", "30", "32"}, false},
        {{"3", "7", "12", "15", "16", "22", "30", ""}, false},    // seven boxes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + "," + c.texts[2] + "," + c.texts[7]);
        EXPECT_EQ(CheckResultTotogol(c.texts), c.accepted);
    }
    const std::array<uint16_t, 3> w = ParseResultTotogol(cases[0].texts);
    EXPECT_EQ(w[0], (1u << 2) | (1u << 6) | (1u << 11) | (1u << 14));
    EXPECT_EQ(w[1], (1u << 0) | (1u << 6) | (1u << 14));
    EXPECT_EQ(w[2], 0b10);
    EXPECT_EQ(FormatResultTotogol(w, {}), (TResultBoxTexts{" 3", " 7", "12", "15", "16", "22", "30", "32"}));
    EXPECT_EQ(FormatResultTotogol({0, 0, 0}, {}), (TResultBoxTexts{"--", "--", "--", "--", "--", "--", "--", "--"}));
}

TEST(SeasonResults, TrisHorsesAndPayoutsAreCheckedNotLost)
{
    const TTrisArchiveRecord former{1234, {1, 2, 3}, 1, 7};
    struct Case {
        std::array<std::string, 3> horses;
        std::string type, payout;
        bool stored;
        uint8_t raceType;
        uint16_t thousands;
    };
    const Case cases[] = {
        {{"7", "12", "30"}, "TROTTO", "10001", true, 0, 10},
        {{"7", "12", "30"}, "GALOPPO", "10000", true, 1, 10},      // no longer lost as 0
        {{"7", "12", "30"}, "OSTACOLI", "65525000", true, 2, 65525},
        {{"7", "12", "30"}, "O", "65535999", true, 2, 65535},
        {{"7", "12", "30"}, "X", "", true, 1, 0},                  // a type not named keeps the former one
        {{"7", "12", "30"}, "T", "0", true, 0, 0},
        {{"7", "12", "30"}, "T", "65536000", false, 0, 0},         // too large for the field
        {{"7", "12", "30"}, "T", "999", false, 0, 0},
        {{"7", "12", "31"}, "T", "", false, 0, 0},
        {{"0", "12", "3"}, "T", "", false, 0, 0},
        {{"7", "12", "7"}, "T", "", false, 0, 0},                  // one horse in two places
        {{"7", "", "3"}, "T", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horses[0] + " " + c.horses[1] + " " + c.horses[2] + " " + c.payout);
        const TTrisResultCheck check = ParseResultTris({c.horses, c.type, c.payout}, former);
        ASSERT_EQ(check.Record.has_value(), c.stored) << check.Message;
        EXPECT_EQ(check.Message.empty(), c.stored);
        if (!check.Record) continue;
        EXPECT_EQ(check.Record->Contest, 1234);
        EXPECT_EQ(check.Record->RaceType, c.raceType);
        EXPECT_EQ(check.Record->PayoutThousands, c.thousands);
    }
    const TTrisResultTexts shown = FormatResultTris({12, {4, 15, 9}, 2, 1234});
    EXPECT_EQ(shown.RaceType, "OSTACOLI");
    EXPECT_EQ(shown.Payout, "1234000");
}

TEST(SeasonResults, ContestsUpTo110AndSeasonsOfFourDigitsOrTwo)
{
    EXPECT_EQ(ContestOfText("110", HighestSeasonContest), 110);
    EXPECT_EQ(ContestOfText(" 7", HighestSeasonContest), 7);
    EXPECT_FALSE(ContestOfText("111", HighestSeasonContest));
    EXPECT_FALSE(ContestOfText("0", HighestSeasonContest));
    EXPECT_FALSE(ContestOfText("", HighestSeasonContest));
    EXPECT_EQ(ContestOfText("3000", HighestTrisContest), 3000);
    EXPECT_EQ(SeasonYearOfText("00"), 2000);
    EXPECT_EQ(SeasonYearOfText("2001"), 2001);
    EXPECT_FALSE(SeasonYearOfText("1900"));
}

// An archive of seasons 1998/99 to 2000/01: 1998 contests 1..3, 1999 contests 1, 2, 4 (3 removed),
// 2000 contests 1, 2.
TArchive Seasons()
{
    return SeasonArchive(TGame::Totocalcio, {Season(1998, 1), Season(1998, 2), Season(1998, 3), Season(1999, 1),
                                             Season(1999, 2), Season(1999, 4), Season(2000, 1), Season(2000, 2)});
}

TEST(SeasonResults, WhereAContestToEnterLies)
{
    const TArchive a = Seasons();
    struct Case {
        int contest, year;
        TPlaceKind kind;
        size_t index;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {3, 2000, TPlaceKind::Append, 8, {}},                  // the contest after the last
        {2, 2000, TPlaceKind::Rewrite, 7, {}},
        {5, 2000, TPlaceKind::Refused, 0, {"Mancano dei concorsi precedenti."}},
        {1, 2001, TPlaceKind::Append, 8, {}},                  // a new season after 2000/01
        {2, 2001, TPlaceKind::Refused, 0, {"Non puoi iniziare una nuova stagione con un Gioco diverso dal N.1."}},
        {4, 1999, TPlaceKind::Rewrite, 5, {}},                 // an earlier season, in place
        {3, 1999, TPlaceKind::Refused, 0, {"Il Concorso indicato non esiste."}},  // the gap
        {1, 1997, TPlaceKind::Refused, 0, {"La stagione indicata non esiste.", "Il Concorso indicato non esiste."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contest) + "/" + std::to_string(c.year));
        const TPlace p = PlaceForUpdate(a, c.contest, c.year);
        EXPECT_EQ(p.Kind, c.kind);
        if (c.kind != TPlaceKind::Refused) {
            EXPECT_EQ(p.Index, c.index);
        }
        EXPECT_EQ(p.Messages, c.messages);
    }
    // an empty archive takes any first contest
    EXPECT_EQ(PlaceForUpdate(TArchive(TGame::Totip), 12, 2026).Kind, TPlaceKind::Append);
}

TEST(SeasonResults, WhereAContestToRemoveLies)
{
    const TArchive a = Seasons();
    struct Case {
        int contest, year;
        std::optional<size_t> index;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {2, 2000, 7, {}},
        {80, 1998, std::nullopt, {"Il Concorso indicato non esiste."}},
        {3, 2000, std::nullopt, {"Concorso non inserito"}},   // the one after the last is no removal
        {3, 1999, std::nullopt, {"Il Concorso indicato non esiste."}},
        {1, 2001, std::nullopt, {"Non puoi cancellare una stagione ancora non inserita."}},
        {1, 1990, std::nullopt, {"La stagione indicata non esiste.", "Il Concorso indicato non esiste."}},
        {1, 1998, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contest) + "/" + std::to_string(c.year));
        const TPlace p = PlaceForRemoval(a, c.contest, c.year);
        EXPECT_EQ(p.Kind != TPlaceKind::Refused, c.index.has_value());
        if (c.index) {
            EXPECT_EQ(p.Index, *c.index);
        }
        EXPECT_EQ(p.Messages, c.messages);
    }
}

TEST(SeasonResults, TrisContestsByNumber)
{
    TArchive a(TGame::Tris);
    for (uint16_t c : {1, 2, 3, 5}) a.PutTris(a.Count(), {c, {1, 2, 3}, 0, 0});
    EXPECT_EQ(TrisPlaceForUpdate(a, 6).Kind, TPlaceKind::Append);
    EXPECT_EQ(TrisPlaceForUpdate(a, 2).Index, 1u);
    EXPECT_EQ(TrisPlaceForUpdate(a, 4).Messages, std::vector<std::string>{"Mancano dei concorsi intermedi."});
    EXPECT_EQ(TrisPlaceForUpdate(a, 8).Messages, std::vector<std::string>{"Mancano dei concorsi intermedi."});
    EXPECT_EQ(TrisPlaceForRemoval(a, 5).Index, 3u);
    EXPECT_EQ(TrisPlaceForRemoval(a, 6).Messages, std::vector<std::string>{"Concorso non inserito"});
    EXPECT_EQ(TrisPlaceForRemoval(a, 4).Messages, std::vector<std::string>{"Mancano dei concorsi intermedi."});
}

}  // namespace
