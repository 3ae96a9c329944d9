// The Link and recovery-level sections: each printed under its condition with its lines, the levels
// without conditions listed too, the Links' limits and single points only where they are not the
// defaults, the crossed Links' empty cells; the printer's version with its bold and colour codes.
#include <gtest/gtest.h>

#include "reports/link_sections.h"
#include "reports/report_text.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;

// A small Totocalcio system with Link and recovery-level conditions is written straight into the
// shared count, limit and condition tables, then printed to memory and compared with hand-written
// text. SetUp fills the tables, so both tests start from the same four sections. The first test
// prints them as they stand; the second changes counts and states between one printing and the
// next, so the order of its steps matters.
class LinkSections : public TReportTest {
protected:
    LinkSections() : TReportTest(TGame::Totocalcio) {}
    void SetUp() override
    {
        TReportTest::SetUp();
        SetKinds({});
        // The crossed tables have to exist before the pointers to them are used below; a failed
        // creation leaves SetUp at once.
        ASSERT_TRUE(CreateCrossedRecoveryLevelTable(Game()));
        ASSERT_TRUE(CreateCrossLinkList(Game()));
        TLinkCounts& counts = LinkCounts();
        TGameConditions& gc = GameConditions(Game());
        // levels A and C in use, B between them without conditions
        counts.HighestRecoveryLevel[1] = 3;
        counts.RecoveryLevelUseCounts[1] = 2;
        counts.RecoveryLevelUseCounts[3] = 1;
        // Index 37, one past the last level, holds the total: 2 for level A and 1 for level C give
        // the 3 of the TOT line. It is set by hand and has to follow any change of the counts
        // above.
        counts.RecoveryLevelUseCounts[37] = 3;
        gc.RecoveryLevels->Level(1).Range.Set("0..1");
        gc.RecoveryLevels->Level(3).Range.Set("1..1");
        gc.RecoveryLevels->Total().Range.Set("1..3");
        counts.CrossedRecoveryLevelState[1] = 1;
        CompiledLinks().CrossedRecoveryLevelGroupCount = 2;
        gc.CrossedRecoveryLevels->Rows[0] = {};
        gc.CrossedRecoveryLevels->Rows[0].Levels.Set("AC");
        gc.CrossedRecoveryLevels->Rows[0].Range.Set("0..1");
        gc.CrossedRecoveryLevels->Rows[1].Levels.Set("ABC");
        gc.CrossedRecoveryLevels->Rows[1].Range.Set("1..2");
        // Link 2 of three members with limits on 0 and 13 points; Link 10 with a point sum
        counts.LinkUpperBound[1] = 11;
        counts.LinkUseCounts[2] = 3;
        counts.LinkUseCounts[10] = 1;
        // The first two numbers print as the valid range, the last two as the point sum. Link 2
        // keeps the sum's default, 0 to PointSumLimit, and its line leaves the sum out; Link 10
        // prints its 5 to 40.
        CompiledLinks().LinkLimits[2] = {2, 3, 1, 0, PointSumLimit};
        CompiledLinks().LinkLimits[10] = {1, 1, 0, 5, 40};
        // With all maxima at the limit, only the scores changed below differ from the defaults:
        // Link 2 prints 0 with its maximum of 2, and 13 with its minimum of 1 and the untouched
        // maximum as 9999.
        for (LinkSinglePointRecord& r : RunRecords().LinkSinglePointLimits) r.Max.fill(SinglePointLimit);
        RunRecords().LinkSinglePointLimits[2].Max[0] = 2;
        RunRecords().LinkSinglePointLimits[2].Min[13] = 1;
        counts.CrossLinkState[1] = 2;
        TCrossLinkList& cross = *gc.CrossLinks;
        cross.Node(1).Links[0].Set("2");
        cross.Node(1).Links[1].Set("10");
        cross.Node(1).Presences.Set("1..2");
        cross.Append();
        cross.Node(2).Links[0].Set("3");
        cross.Node(2).Presences.Set("1");
    }
};

TEST_F(LinkSections, TheFourSectionsOfTheScreen)
{
    TReportText out(false, false);
    PrintLinkSections(out, Game());
    const std::string dbl(79, '\xCD'), sgl(79, '\xC4');
    ExpectReport(out.Text(), Cp437ToUtf8(dbl) + "\n"
                                 "RECUPERI\n" +
                                 Cp437ToUtf8(sgl) + "\n"
                                 "     Ins     Min..Max\n"
                                 "A)   2       0..1      \n"
                                 "B)   0                 \n"
                                 "C)   1       1..1      \n"
                                 "TOT: 3       1..3      \n" +
                                 Cp437ToUtf8(dbl) + "\n"
                                 "RECUPERI INCROCIATI\n" +
                                 Cp437ToUtf8(sgl) + "\n"
                                 "       Livelli Incrociati   Min..Max\n"
                                 "  1)   AC                   0..1      \n"
                                 "  2)   ABC                  1..2      \n" +
                                 Cp437ToUtf8(dbl) + "\n"
                                 "LINK\n" +
                                 Cp437ToUtf8(sgl) + "\n"
                                 " Link               Validi\n"
                                 " 2     3   Filtri   Da 2   A 3  Singoli Punteggi:\n"
                                 " 0 : Da 0 a 2\n"
                                 "13 : Da 1 a 9999\n"
                                 "\n"
                                 " 10    1   Filtri   Da 1   A 1   Somma Presenze Da 5    A 40  \n"
                                 "Singoli Punteggi:\n"
                                 "\n" +
                                 Cp437ToUtf8(dbl) + "\n"
                                 "LINK INCROCIATI\n" +
                                 Cp437ToUtf8(sgl) + "\n"
                                 "  Link                                       Presenze\n"
                                 "  2  /10 /   /   /   /   /   /   /   /   /   1..2             \n"
                                 "  3  /   /   /   /   /   /   /   /   /   /   1                \n");
}

// Level 27 is "0" and 36 "9"; Totip's single points stop at 12; a section whose condition is not in
// force is left out; the printer's title is bold and, with colour, in the title colour.
TEST_F(LinkSections, LevelCharactersTheLastScoreAndThePrinterCodes)
{
    TLinkCounts& counts = LinkCounts();
    counts.HighestRecoveryLevel[1] = 36;
    TReportText levels(false, false);
    PrintRecoveriesSection(levels, Game());
    const std::vector<std::string> lines = LinesOf(levels.Text());
    // Two rules, the title and the column heads come first, then 36 levels and the total. Levels 1
    // to 26 take the letters, so level 27 stands at index 30.
    ASSERT_EQ(lines.size(), 4u + 36u + 1u);
    EXPECT_EQ(lines[4 + 26].substr(0, 2), "0)");
    EXPECT_EQ(lines[4 + 35].substr(0, 2), "9)");

    // The use counts, limits and tables stay filled, so the empty text shows that these four
    // values are enough to leave the sections out. The Link bound is one past the last Link: 11
    // covered Link 10, and 1 leaves none.
    counts.CrossedRecoveryLevelState[1] = 0;
    counts.CrossLinkState[1] = 0;
    counts.HighestRecoveryLevel[1] = 0;
    counts.LinkUpperBound[1] = 1;
    TReportText none(false, false);
    PrintLinkSections(none, Game());
    EXPECT_EQ(none.Text(), "");

    RunRecords().LinkSinglePointLimits[2].Min[12] = 4;
    TReportText printer(true, true);
    PrintLinksSection(printer, TGame::Totip);
    // The length adds up the pieces: rule, line end, colour code, bold on, title, line end, bold
    // off, colour code, 97 bytes together. The last code ends in a NUL, so its string needs an
    // explicit length.
    EXPECT_EQ(printer.Text().substr(0, 79 + 2 + 3 + 2 + 4 + 2 + 2 + 3),
              std::string(79, '\xCD') + "\r\n\x1Br\x01\x1B" "ELINK\r\n\x1B" "F" + std::string("\x1Br\x00", 3));
    EXPECT_NE(printer.Text().find("\r\n12 : Da 4 a 9999\r\n\r\n"), std::string::npos);
    EXPECT_EQ(printer.Text().find("13 : Da 1"), std::string::npos);
}

}  // namespace
