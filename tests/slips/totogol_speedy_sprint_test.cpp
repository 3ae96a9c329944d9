// The Totogol slips on the Speedy 1100 and the Sprint 900: both against their golden dumps, the
// Speedy's control marks of a range and its receipt, the Sprint's row moves and its questions.
#include <gtest/gtest.h>

#include "slips/slip_print_state.h"
#include "tests/slips/totogol_slip_test_support.h"

namespace {

constexpr int Speedy = 0;
constexpr int Sprint = 11;

class TotogolSpeedySprint : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotogolPrintWorld world;
};

size_t Count(const std::string& t, const std::string& what)
{
    size_t n = 0;
    for (size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
    return n;
}

TEST_F(TotogolSpeedySprint, BothAgainstTheirGoldenDumps)
{
    const std::vector<uint8_t> file = TotogolFile({Boxes(3, 8, 4), Boxes(1, 10), Boxes(17, 9), Boxes(20, 13)});
    print.Answer({cmYes, cmYes, cmNo, cmNo, cmYes, cmYes});
    for (int model : {Speedy, Sprint}) {
        TDriverRun run(TGame::Totogol, model);
        run.Settings.ColumnsPerSlip = "3";
        run.Settings.LeftOffset = "60";
        run.Settings.TopOffset = "40";
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::EscP24Pin);
        const std::string golden = model == Speedy ? "totogol_speedy1100" : "totogol_sprint900";
        EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
        EXPECT_TRUE(d.Unknown.empty()) << golden;
    }
    EXPECT_EQ(print.unexpected, 0);
    // the Speedy waits for the form before its slips
    EXPECT_EQ(print.waits, std::vector<uint32_t>{2500});
}

TEST_F(TotogolSpeedySprint, TheSpeedyMarksTheNextSlipOnlyWhenOneFollows)
{
    const std::vector<uint8_t> file = TotogolFile({Boxes(1, 8), Boxes(2, 8), Boxes(3, 8), Boxes(4, 8), Boxes(5, 8)});
    const std::string nextSlip = Esc + "$" + B({0xD2, 0x01}) + "<";
    struct TCase {
        const char* first;
        const char* last;
        size_t marks;
    } cases[] = {
        // one slip of a range: no mark before it, none after its sixth row
        {"3", "3", 1},
        // the whole file: one before, two on each slip but the last
        {"1", "5", 1 + 5 + 4},
    };
    for (const TCase& c : cases) {
        print.Answer({cmYes});
        TDriverRun run(TGame::Totogol, Speedy);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.FirstSlip = c.first;
        run.Settings.LastSlip = c.last;
        ASSERT_TRUE(run.Print(file));
        const std::string t = run.Text();
        EXPECT_EQ(Count(t, nextSlip), c.marks) << c.first;
        // the receipt after every complete range
        EXPECT_NE(t.find(Esc + "$" + B({0, 0}) + "\x0E" + "PROVA/5 SCH/"), std::string::npos) << c.first;
        EXPECT_EQ(t.back(), '\x0C');
    }
}

TEST_F(TotogolSpeedySprint, NoToTheSpeedysQuestionSendsNothing)
{
    print.Answer({cmNo});
    TDriverRun run(TGame::Totogol, Speedy);
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8)})));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_TRUE(print.waits.empty());
}

TEST_F(TotogolSpeedySprint, TheSprintsRowsStartFortyFiveStepsLeftOfTheHead)
{
    print.Answer({cmYes, cmYes});
    TDriverRun run(TGame::Totogol, Sprint);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LeftOffset = "60";
    run.Settings.TopOffset = "40";
    ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8), {9, 17, 18, 19, 20, 21, 22, 32}})));
    const std::string t = run.Text();
    const std::string row = Esc + "\\" + B({0x0F, 0});
    EXPECT_EQ(Count(t, row), 16u);
    // row 1: box 1 of column 1, box 17 of column 2; row 16: box 32 of column 2; the slip ejected with
    // 203 - 40 steps
    EXPECT_NE(t.find(row + "<  <" + CrLf), std::string::npos);
    EXPECT_NE(t.find(row + "   <" + CrLf + Esc + "3" + B({163})), std::string::npos);
    EXPECT_NE(t.find("PROVA : 1 SCHEDINE PER 2000 LIRE / STAMPATE 1, 1 - 1\x12"), std::string::npos);
}

TEST_F(TotogolSpeedySprint, CancelToASprintQuestionEndsBeforeAnySlip)
{
    for (int cancelled = 1; cancelled <= 2; ++cancelled) {
        if (cancelled == 1)
            print.Answer({cmCancel});
        else
            print.Answer({cmNo, cmCancel});
        TDriverRun run(TGame::Totogol, Sprint);
        run.Settings.LeftOffset = "60";
        ASSERT_TRUE(run.Print(TotogolFile({Boxes(1, 8)})));
        const std::string t = run.Text();
        EXPECT_EQ(t.find("PROVA"), std::string::npos);
        // No to the first: the set-up again and a form feed
        EXPECT_EQ(Count(t, Esc + "@"), size_t(cancelled)) << cancelled;
    }
}

}  // namespace
