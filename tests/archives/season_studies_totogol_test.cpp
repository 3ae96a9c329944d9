// The Totogol result measures and studies: the measures of a few results and the slips of 30 and 32
// boxes, and the lines of the studies over a small archive of three seasons (the last one 2000/01),
// with the contest not yet known left out, the runs, the longest absences however long, the results
// of 0 interruptions and the cycle ratio over the contests of the interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/season_studies_totogol.h"
#include "archives/season_studies_totogol_measures.h"
#include "tests/archives/season_studies_fixture.h"

namespace {

TEST(TotogolMeasuresTest, TheMeasuresOfAResult)
{
    struct Case {
        const char* what;
        TSeasonArchiveRecord r;
        int sum, least, most, global, run, interruptions;
    };
    const Case cases[] = {
        {"eight in a row", TotogolResult(1999, 1, {1, 2, 3, 4, 5, 6, 7, 8}), 36, 1, 1, 7, 8, 0},
        {"four apart", TotogolResult(1999, 1, {1, 5, 9, 13, 17, 21, 25, 29}), 120, 4, 4, 28, 1, 7},
        {"two runs", TotogolResult(2000, 2, {3, 19, 20, 21, 22, 30, 31, 32}), 178, 1, 16, 29, 4, 2},
        {"no boxes", TotogolResult(1999, 1, {}), 0, 32, 0, 32, 1, 0},
        {"one box", TotogolResult(1999, 1, {5}), 5, 32, 0, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultSumTotogol(c.r), c.sum);
        EXPECT_EQ(ResultMinDistanceTotogol(c.r), c.least);
        EXPECT_EQ(ResultMaxDistanceTotogol(c.r), c.most);
        EXPECT_EQ(ResultGlobalDistanceTotogol(c.r), c.global);
        EXPECT_EQ(ResultLongestRunTotogol(c.r), c.run);
        EXPECT_EQ(ResultInterruptionsTotogol(c.r), c.interruptions);
    }
}

TEST(TotogolMeasuresTest, SymmetriesAndParallelsFollowTheSlipOfTheirContest)
{
    struct Case {
        int year, contest;
        std::initializer_list<int> boxes;
        int symmetries, parallels;
    };
    const Case cases[] = {
        {1998, 20, {1, 32}, 1, 0},   // 32 boxes: 1 with 32
        {1998, 10, {1, 32}, 0, 0},   // 30 boxes: 1 with 30
        {1998, 16, {1, 30}, 1, 0},
        {1998, 17, {1, 30}, 0, 0},
        {1998, 15, {3, 19}, 0, 1},   // parallels on 32 boxes from contest 14: 3 with 19
        {1998, 13, {3, 19}, 0, 0},   // 30 boxes: 3 with 18
        {1998, 13, {3, 18}, 0, 1},
        {1999, 5, {3, 19}, 0, 1},    // and in every later season, as the symmetries
        {1999, 5, {3, 18}, 0, 0},
        {2000, 1, {3, 19}, 0, 1},    // 2000/01 comes after 1998/99 though its byte is 0
        {1997, 30, {3, 18, 1, 30}, 1, 1},
    };
    for (const Case& c : cases) {
        const TSeasonArchiveRecord r = TotogolResult(c.year, c.contest, c.boxes);
        SCOPED_TRACE(std::to_string(c.year) + " contest " + std::to_string(c.contest));
        EXPECT_EQ(ResultSymmetriesTotogol(r), c.symmetries);
        EXPECT_EQ(ResultParallelsTotogol(r), c.parallels);
    }
}

// Three seasons: a contest not known yet (no boxes) in 1999/2000.
TArchive TotogolArchive()
{
    return ArchiveOf(TGame::Totogol, {TotogolResult(1998, 20, {1, 2, 3, 4, 5, 6, 7, 8}),
                                      TotogolResult(1998, 21, {2, 4, 6, 8, 10, 12, 14, 16}),
                                      TotogolResult(1999, 1, {}),
                                      TotogolResult(1999, 2, {1, 2, 3, 4, 5, 6, 7, 8}),
                                      TotogolResult(2000, 1, {1, 5, 9, 13, 17, 21, 25, 29}),
                                      TotogolResult(2000, 2, {3, 19, 20, 21, 22, 30, 31, 32})});
}

std::vector<std::string> Lines(uint8_t kind, const TArchive& archive, int first = 1998, int last = 2000)
{
    const TStudyResult r = TotogolStudyResult(kind, {archive, TGame::Totogol, {first, last}, nullptr});
    if (!r.List) return {};
    return r.List->Lines;
}

TEST(TotogolStudiesTest, TheLinesOfEachValueOut)
{
    const TArchive a = TotogolArchive();
    // even boxes: 4, 8, 4, 0, 4 over the five contests known
    EXPECT_EQ(Lines(2, a), (std::vector<std::string>{
                               "0-8 :    1 (  1)    1  0.2 (  3)    1  ",
                               "4-4 :    3 (  1)    0  0.0 (  1)    1  ",
                               "8-0 :    1 (  0)    3  0.6 (  3)    1  ",
                           }));
    // interruptions: 0, 7, 0, 7, 2; eight boxes in a row are a result too
    EXPECT_EQ(Lines(34, a), (std::vector<std::string>{
                                "  0 :    2 (  0)    2  0.8 (  2)    1  ",
                                "  2 :    1 (  1)    0  0.0 (  4)    1  ",
                                "  7 :    2 (  1)    1  0.4 (  1)    1  ",
                            }));
    // box 2 in the first three contests known: a run of three, missing for longer than its mean gap
    const std::vector<std::string> boxes = Lines(1, a);
    EXPECT_EQ(boxes[1], "  2 :    3 (  0)    2  1.2 (  2)    3<<");
    EXPECT_EQ(boxes.back(), " 32 :    1 (  1)    0  0.0 (  4)    1  ");
    // the first box: 1, 2, 1, 1, 3
    EXPECT_EQ(Lines(26, a).front(), "  1 :    3 (  1)    1  0.6 (  1)    2  ");
    // even boxes by position: position 1 only in the second contest
    EXPECT_EQ(Lines(3, a).front(), "1a  :    1 (  0)    3  0.6 (  3)    1  ");
}

TEST(TotogolStudiesTest, TheMeanGapIsOverTheContestsOfTheInterval)
{
    TArchive a(TGame::Totogol);
    for (int c = 1; c <= 10; ++c) a.PutSeason(a.Count(), TotogolResult(1998, c, {1, 2, 3, 4, 5, 6, 7, 8}));
    a.PutSeason(a.Count(), TotogolResult(1999, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    a.PutSeason(a.Count(), TotogolResult(1999, 2, {2, 4, 6, 8, 10, 12, 14, 16}));
    a.PutSeason(a.Count(), TotogolResult(1999, 3, {2, 4, 6, 8, 10, 12, 14, 16}));
    // four even boxes two contests ago, once in three: 2 / (3 / 1), not 2 / (13 / 1)
    EXPECT_EQ(Lines(2, a, 1999, 1999), (std::vector<std::string>{
                                           "4-4 :    1 (  1)    2  0.7 (  2)    1  ",
                                           "8-0 :    2 (  2)    0  0.0 (  1)    2  ",
                                       }));
}

TEST(TotogolStudiesTest, AnAbsenceOfMoreThanAHundredContestsIsTheLongest)
{
    TArchive a(TGame::Totogol);
    for (int c = 0; c < 105; ++c) a.PutSeason(a.Count(), TotogolResult(1998, 1 + c % 40, {1, 2, 3, 4, 5, 6, 7, 8}));
    a.PutSeason(a.Count(), TotogolResult(1999, 1, {9, 10, 11, 12, 13, 14, 15, 16}));
    a.PutSeason(a.Count(), TotogolResult(1999, 2, {1, 2, 3, 4, 5, 6, 7, 8}));
    a.PutSeason(a.Count(), TotogolResult(1999, 3, {1, 2, 3, 4, 5, 6, 7, 8}));
    const std::vector<std::string> boxes = Lines(1, a);
    ASSERT_EQ(boxes.size(), 16u);
    EXPECT_EQ(boxes[8], "  9 :    1 (  1)    2  0.0 (105)    1  ");
}

TEST(TotogolStudiesTest, TitlesHeadingsAndListHelp)
{
    const TArchive a = TotogolArchive();
    auto study = [&](uint8_t kind) { return TotogolStudyResult(kind, {a, TGame::Totogol, {1998, 2000}, nullptr}); };
    EXPECT_EQ(study(35).Title, "Consecutivit\x85 Pari");
    EXPECT_EQ(study(30).Title, "5a Posizione");
    EXPECT_EQ(study(1).List->Heading, "   N\xA7 :  Fre (Att)  Rit NCic (Max)  CMax");
    EXPECT_EQ(study(1).List->HelpCtx, 2654);
    EXPECT_EQ(study(13).List->HelpCtx, 2666);
    EXPECT_EQ(study(18).List->HelpCtx, 2667);
    EXPECT_EQ(study(34).List->HelpCtx, 2673);
    EXPECT_EQ(study(40).List->HelpCtx, 0);
    EXPECT_TRUE(study(45).NothingStudied);
    EXPECT_TRUE(study(0).NothingStudied);
    // an interval with only the contest not known yet
    EXPECT_TRUE(TotogolStudyResult(2, {a, TGame::Totogol, {1999, 1999}, nullptr}).List);
    const TArchive unknown = ArchiveOf(TGame::Totogol, {TotogolResult(1999, 1, {})});
    EXPECT_TRUE(TotogolStudyResult(2, {unknown, TGame::Totogol, {1999, 1999}, nullptr}).NothingStudied);
}

TEST(TotogolStudiesTest, EveryKindCountsEachKnownContestOnceWithinItsRange)
{
    // whatever the kind, the outings of a single-value kind add up to the contests studied, and a
    // per-item kind never counts more outings than items a contest has
    const TArchive a = TotogolArchive();
    for (uint8_t kind = 1; kind <= TotogolStudyKinds; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::vector<std::string> lines = Lines(kind, a);
        ASSERT_FALSE(lines.empty());
        int outings = 0;
        for (const std::string& l : lines) outings += std::stoi(l.substr(7, 3));
        const bool perBox = kind == 1, perPosition = kind == 3 || kind == 4;
        if (perBox)
            EXPECT_EQ(outings, 5 * 8);
        else if (perPosition)
            EXPECT_LE(outings, 5 * 8);
        else
            EXPECT_EQ(outings, 5);
    }
}

}  // namespace
