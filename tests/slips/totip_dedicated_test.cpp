// The Totip slip on the Speedy 1100 and the Sprint 900: their questions, the bytes of the slips and
// calibration pages against golden dumps, the Speedy's dots between slips, its heading down the side
// and its summary, the Sprint's load sequences and its receipt after a batch of receipts.
#include <gtest/gtest.h>

#include <string>

#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totip_tris_slip_test_support.h"

namespace {

constexpr int SpeedyModel = 0;
constexpr int SprintModel = 11;
const std::string SpeedyQuestion = "\x03PREMERE \"RESET\" SE \"DATA\" ACCESO\r\x03Hai caricato la carta nella stampante ?";
const std::string NextSlipDot = "\x1B$\xD2\x01<";

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

class TotipDedicatedTest : public ::testing::Test {
protected:
    TTotipTrisPrint totip{800};
};

TEST_F(TotipDedicatedTest, EachPrinterPrintsItsSlipsAndItsCalibrationPageAsTheGoldenDumpsHoldThem)
{
    const std::vector<uint8_t> file = TotipFile({"123456712345", "765432176543", "111111111111", "222222222222",
                                                 "444444444444", "357135713571", "777777777777"});
    for (int model : {SpeedyModel, SprintModel})
        for (uint16_t mode : {uint16_t(1), uint16_t(0)}) {
            SCOPED_TRACE(model);
            TScriptedPrint print(17);
            print.Answer({cmYes});
            TDriverRun run(TGame::Totip, model);
            totip.PlusRaces({1, 4, 9, 16}, 3);
            run.Settings.PrintMode = mode;
            ASSERT_TRUE(run.Print(file));
            const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
            EXPECT_TRUE(d.Unknown.empty());
            const std::string name = model == SpeedyModel ? "totip_speedy" : "totip_sprint900";
            EXPECT_EQ(CompareWithGoldenDump(d, name + (mode == 1 ? "_slips" : "_calibration")), "");
            EXPECT_EQ(print.unexpected, 0);
        }
}

TEST_F(TotipDedicatedTest, TheSpeedyAsksForThePaperFirstAndWaitsForTheSlipToLoad)
{
    TScriptedPrint print;
    print.Answer({cmNo});
    TDriverRun run(TGame::Totip, SpeedyModel);
    ASSERT_TRUE(run.Print(SimpleTotipFile(3)));
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.boxes[0].Text, SpeedyQuestion);
    EXPECT_EQ(print.boxes[0].Options, mfWarning | mfYesButton | mfNoButton);
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_TRUE(print.waits.empty());

    print.Answer({cmYes});
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(SimpleTotipFile(3)));
    EXPECT_EQ(print.waits, std::vector<uint32_t>{2500});
    const std::string t = run.Text();
    // the dot before the first slip, the dots of each slip, the dot after line 3 of every slip but
    // the last
    EXPECT_EQ(Count(t, NextSlipDot), 1u + 3u + 2u);
    EXPECT_NE(t.find(NextSlipDot + std::string("\x1B(v\x02\0\x01\0", 7) + std::string("\x1B$<\0<\x1B$\xFC\0<", 10)),
              std::string::npos);
}

TEST_F(TotipDedicatedTest, ASpeedyRangeOfOneSlipPrintsNoDotBeforeItNorAfterItsThirdLine)
{
    TScriptedPrint print;
    print.Answer({cmYes});
    TDriverRun run(TGame::Totip, SpeedyModel);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "2";
    ASSERT_TRUE(run.Print(SimpleTotipFile(3)));
    // only the dot among the three of the slip
    EXPECT_EQ(Count(run.Text(), NextSlipDot), 1u);
}

TEST_F(TotipDedicatedTest, TheSpeedyHeadingRunsDownTheLinesAndTheSummaryFollowsTheWholeFile)
{
    TScriptedPrint print;
    print.Answer({cmYes});
    TDriverRun run(TGame::Totip, SpeedyModel);
    totip.PlusRaces({2, 3}, 2);
    run.Settings.LeftOffset = "30";
    // slip 3 of 5 single columns a slip at 800 lire: 3/4000/PROVA, exactly 12 characters
    ASSERT_TRUE(run.Print(TotipFile(std::vector<std::string>(15, "111111111111"))));
    const std::string t = run.Text();
    const std::string lineEnd("\x1B \0", 3);
    // the character after the end of each line's marks, slip by slip
    std::vector<std::string> headings;
    size_t at = 0;
    for (int slip = 0; slip < 3; ++slip) {
        std::string h;
        for (int line = 0; line < 12; ++line) {
            at = t.find(lineEnd, at);
            ASSERT_NE(at, std::string::npos);
            at += lineEnd.size();
            h += t[at];
        }
        headings.push_back(h);
    }
    EXPECT_EQ(headings[2], "3/4000/PROVA");
    EXPECT_EQ(headings[0], "1/4000/PROVA");
    // a line of the slip: the 71 units, the left offset, the marks of the 5 columns and three blanks
    // for each of the 3 missing
    const std::string line1 = std::string("\x1B(v\x02\0\x47\0\x1B$\x1E\0\x1B \x02", 14) + ">  " + ">  " + ">  " + ">  " + ">  " +
                              "         " + std::string("\x1B \0", 3) + "1";
    EXPECT_NE(t.find(line1), std::string::npos);
    // the summary of the whole file: what was printed and the signs played in each box
    const std::string margin(45, ' ');
    EXPECT_NE(t.find(std::string("\x1B(v\x02\0\x55\0", 7) + "\x1B" "0\x12\r\n\r\n" + margin + "\x12PROVA/3 SCH/12000 \x9C/\r\n" +
                     margin + "\x12STAMPATE 3, 1 - 3\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(t.find(margin + " 1)*      1\r\n"), std::string::npos);
    EXPECT_NE(t.find(margin + "12)*      1\r\n\x0C\x1B" "2"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 3), "\x0C\x1B" "2");
}

TEST_F(TotipDedicatedTest, TheSprintAsksWhetherItIsReadyAndLoadsTheSlipWhenItIsNot)
{
    const std::string setUp = std::string("\x1B@\x1Bx\0\x12\x1B!\0\x1B" "C(", 12);
    const std::string load = std::string("\x1B \0\x1Bl\0\xFF\r\n\x1B\x33\0\x1Bjx\x1B\x33\x95\x1Bj\xBE\r\n\x1B" "C<\r\n\r\n", 30);
    const std::string feed = "\x1B\x33\xB9\x1Bj\xB9\r\n";
    const std::string mark = std::string("\x1B&\0<<", 5) + std::string(12, '\xFF') + "\x1B%\x01";
    struct TCase {
        const char* what;
        std::vector<uint16_t> answers;
        std::string start;
    };
    const TCase cases[] = {
        {"ready", {cmYes}, setUp + mark},
        {"not ready, the slip in it", {cmNo, cmYes}, setUp + setUp + "\x0C" + load + mark},
        {"not ready, no slip", {cmNo, cmNo}, setUp + setUp + "\x0C" + feed + load + mark},
        {"cancelled", {cmCancel}, setUp},
        {"cancelled at the slip", {cmNo, cmCancel}, setUp + setUp + "\x0C"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedPrint print;
        for (uint16_t a : c.answers) print.Answer({a});
        TDriverRun run(TGame::Totip, SprintModel);
        ASSERT_TRUE(run.Print(SimpleTotipFile(2)));
        const std::string t = run.Text();
        ASSERT_GE(t.size(), c.start.size());
        EXPECT_EQ(t.substr(0, c.start.size()), c.start);
        const bool cancelled = c.answers.back() == cmCancel;
        EXPECT_EQ(t.size() == c.start.size(), cancelled);
        EXPECT_EQ(print.Texts().front(), "Stampante già inizializzata ?");
        EXPECT_EQ(print.unexpected, 0);
    }
}

TEST_F(TotipDedicatedTest, TheSprintPrintsOnlyTheReceiptInABatchOfReceipts)
{
    TScriptedPrint print;
    print.Answer({cmYes});
    TDriverRun run(TGame::Totip, SprintModel);
    totip.PlusRaces({2, 3}, 2);
    SlipPrint().ReceiptsOnly = true;
    ASSERT_TRUE(run.Print(SimpleTotipFile(7)));
    SlipPrint().ReceiptsOnly = false;
    const std::string t = run.Text();
    // no slip: no slip's title line nor its end
    EXPECT_EQ(t.find(std::string("\x1B\x33") + char(241 - 135)), std::string::npos);
    EXPECT_NE(t.find("\x0FPROVA : 2 SCHEDINE PER 11200 LIRE / STAMPATE 2, 1 - 2\x12"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 9), "\x1B" "C<\r\n\r\n\r\n");
}

}  // namespace
