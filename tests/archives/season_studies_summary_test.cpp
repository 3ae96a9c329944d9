// The archive summary: the lines of a Totocalcio, a Totogol and a Tris result worked out by hand, the
// first record with nothing to repeat, a result without every sign, the order of the contests, and
// the last 100 contests of Tris.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/season_studies_summary.h"
#include "archives/season_studies_tally.h"
#include "core/formatting.h"
#include "core/column_metrics_1x2.h"
#include "tests/archives/season_studies_fixture.h"
#include "tv/codepage.h"

namespace {

std::string Cp(const std::string& utf8)
{
    return Utf8ToCp437(utf8);
}

TEST(SeasonSummaryTest, ATotocalcioLineMeasuresTheColumnAndTheSignsRepeated)
{
    const auto tables = TablesFor(13);
    const TSeasonArchiveRecord first = SignResult(1998, 1, "1111111111111");
    const TSeasonArchiveRecord second = SignResult(1998, 2, "1X21X21X21X21");
    const SignMasks m = second.Words;
    const std::string convergence = {StudyValueChar(ConvergenceCentreDirect1X2(m, 13)),
                                     StudyValueChar(ConvergenceCentreInverse1X2(m, 13)), ' ',
                                     StudyValueChar(ConvergenceArmsDirect1X2(m, 13)),
                                     StudyValueChar(ConvergenceArmsInverse1X2(m, 13))};
    // 5, 4, 4 signs; twelve changes; the 1s of matches 1-13 and 4-10 symmetric; thirteen groups of one
    const std::string line = SummaryLine1X2(TGame::Totocalcio, second, &first, *tables);
    EXPECT_EQ(line, PadRight(Cp(" 2-98 :│544│ DDP │111 3│CC 444│21 200│00 000│ 2 │ D00000 │0 D│544│") + convergence +
                                 Cp("│ 5 │"),
                             78));
    EXPECT_EQ(line.size(), 78u);
    // the archive's first record has no record before it
    EXPECT_EQ(SummaryLine1X2(TGame::Totocalcio, first, nullptr, *tables).substr(71), Cp("│   │") + "  ");
    // a match without sign: no convergence
    const std::string open = SummaryLine1X2(TGame::Totocalcio, SignResult(2000, 7, "1X2222XX11X2-"), &second, *tables);
    EXPECT_EQ(open.substr(0, 8), Cp(" 7-00 :│"));
    EXPECT_NE(open.find(Cp("│-- --│ ")), std::string::npos);
}

TEST(SeasonSummaryTest, TheTotogolAndTrisLines)
{
    EXPECT_EQ(SummaryLineTotogol(TotogolResult(2000, 2, {3, 19, 20, 21, 22, 30, 31, 32})),
              Cp(" 2-00 :│4-4│ 178 │127│ 1 16 29│ 4 │ 1 │ 1 │ 2 │ 2 │"));
    EXPECT_EQ(SummaryLineTotogol(TotogolResult(1999, 12, {})), Cp("12-99 :│ risultato non inserito"));
    TTrisArchiveRecord tris;
    tris.Contest = 15;
    tris.Horses = {7, 3, 12};
    EXPECT_EQ(SummaryLineTris(tris), Cp("  15 :│  7  3 12 │ D-D-P │ D - C - C │22 │  252 │122│  4  5  9 │"));
}

TEST(SeasonSummaryTest, ASeasonInContestOrderComparedWithTheContestBefore)
{
    const auto tables = TablesFor(12);
    TArchive totip(TGame::Totip);
    totip.PutSeason(0, SignResult(1999, 30, "111111111111"));
    for (int c = 1; c <= 10; ++c) totip.PutSeason(totip.Count(), SignResult(2000, c, "111111111111"));
    totip.PutSeason(totip.Count(), SignResult(2001, 1, "XXXXXXXXXXXX"));
    const std::vector<std::string> lines = SeasonSummaryLines(totip, 2000, tables.get());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8].substr(0, 8), Cp(" 9-00 :│"));
    EXPECT_EQ(lines[9].substr(0, 8), Cp("10-00 :│"));
    // contest 1 compares with the last contest of the season before: twelve signs repeated
    EXPECT_EQ(lines[0].substr(71, 5), Cp("│ C │"));
    EXPECT_TRUE(SeasonSummaryLines(totip, 1998, tables.get()).empty());
}

TEST(SeasonSummaryTest, TrisShowsItsLastHundredContests)
{
    auto tris = [](int contests) {
        TArchive a(TGame::Tris);
        for (int c = 1; c <= contests; ++c) {
            TTrisArchiveRecord r;
            r.Contest = uint16_t(c);
            r.Horses = {1, 2, 3};
            a.PutTris(a.Count(), r);
        }
        return a;
    };
    const std::vector<std::string> few = TrisSummaryLines(tris(40));
    ASSERT_EQ(few.size(), 40u);
    EXPECT_EQ(few.front().substr(0, 4), "   1");
    const std::vector<std::string> many = TrisSummaryLines(tris(130));
    ASSERT_EQ(many.size(), 100u);
    EXPECT_EQ(many.front().substr(0, 4), "  31");
    EXPECT_EQ(many.back().substr(0, 4), " 130");
}

}  // namespace
