// The Enalotto slips on the Sprint 900: both forms' bytes against golden dumps, the two questions and
// what each answer sends, the eject of a given top offset, the mark spacing each form leaves, the
// batch of receipts (no slip printed), and the two-group slips it cannot mark.
#include <gtest/gtest.h>

#include "slips/mark_spacing.h"
#include "slips/slip_print_state.h"
#include "tests/slips/enalotto_slip_test_support.h"

namespace {

// Takes the bytes as numbers because a zero inside a string literal would end it when it becomes a
// std::string; here a 0 stays in the result like any other byte.
std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}
const std::string Esc = "\x1B";
const std::string CrLf = "\r\n";

constexpr int Sprint900 = 11;

// The last "(" is no text but the parameter of ESC C: 28h, a page of 40 lines. In the load below
// "x" after ESC j is likewise 78h and "<" after ESC C is 3Ch, 60 lines.
const std::string SetUpBytes = Esc + "@" + Esc + "x" + B({0}) + "\x12" + Esc + "!" + B({0}) + Esc + "C(";
const std::string Load = Esc + " " + B({0}) + Esc + "l" + B({0}) + "\xFF" + CrLf + Esc + "3" + B({0}) + Esc + "jx" + Esc + "3" +
                         B({0x90}) + Esc + "j" + B({0xBE}) + CrLf + Esc + "C<" + CrLf + CrLf;
// ESC & gives the first and last character to define, both "<", so one character is redefined: an
// attribute byte and eleven columns, all FFh. ESC % 1 then selects the downloaded set and 0Fh
// condensed print.
const std::string MarkDefinition = Esc + "&" + B({0}) + "<<" + std::string(12, '\xFF') + Esc + "%" + B({1}) + "\x0F";

// The mark spacing of the run, given back at the end.
class TMarkSpacing {
public:
    // The spacing outlives a print, so it is read before the test's first run and put back when
    // the fixture goes; otherwise one form's value would reach later tests.
    TMarkSpacing() : saved_(MarkSpacing()) {}
    ~TMarkSpacing() { SetMarkSpacing(saved_); }
    TMarkSpacing(const TMarkSpacing&) = delete;
    TMarkSpacing& operator=(const TMarkSpacing&) = delete;

private:
    uint8_t saved_;
};

class EnalottoSprint900 : public ::testing::Test {
protected:
    TScriptedPrint print;
    TEnalottoPrintWorld world;
    TMarkSpacing spacing;
};

TEST_F(EnalottoSprint900, BothFormsAgainstTheirGoldenDumps)
{
    // By the standard slip's rule 15 c + r, the first column fills row 1 and the third row 15, the
    // two ends of the grid. Three columns at two a slip also leave the second slip half empty.
    const std::vector<uint8_t> file = EnalottoFile({{1, 16, 31, 46, 61, 76}, {2, 3, 4, 5, 6, 7, 8}, {15, 30, 45, 60, 75, 90}});
    for (uint16_t slipType : {uint16_t(0), uint16_t(6)}) {
        const std::string golden = slipType == 6 ? "enalotto_sprint900_form6" : "enalotto_sprint900_standard";
        TDriverRun run(TGame::Enalotto, Sprint900, slipType);
        run.Settings.ColumnsPerSlip = "2";
        print.Answer({cmYes, cmYes});
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndSlips(run, file), TPrinterLanguage::EscP9Pin);
        EXPECT_EQ(CompareWithGoldenDump(d, golden), "") << golden;
        EXPECT_TRUE(d.Unknown.empty()) << golden;
        EXPECT_TRUE(StrayControls(d).empty()) << golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoSprint900, TheQuestionsAndWhatEachAnswerSends)
{
    struct Case {
        std::vector<uint16_t> answers;
        std::string start;  // the bytes up to the mark definition, or all of them
        bool prints;
    };
    // A no to the first question sends the set-up again and a form feed before the second is
    // asked, so a cancel there leaves those bytes sent. A second no adds a reverse feed of B9h
    // (185/216 inch) and a line feed of the same height, which bring the paper back to where it
    // was.
    const Case cases[] = {
        {{cmYes}, SetUpBytes + MarkDefinition, true},
        {{cmNo, cmYes}, SetUpBytes + SetUpBytes + "\x0C" + Load + MarkDefinition, true},
        {{cmNo, cmNo}, SetUpBytes + SetUpBytes + "\x0C" + Esc + "3" + B({0xB9}) + Esc + "j" + B({0xB9}) + CrLf + Load + MarkDefinition, true},
        {{cmCancel}, SetUpBytes, false},
        {{cmNo, cmCancel}, SetUpBytes + SetUpBytes + "\x0C", false},
    };
    for (const Case& c : cases) {
        TDriverRun run(TGame::Enalotto, Sprint900, 6);
        run.Settings.PrintMode = 0;
        for (uint16_t a : c.answers) print.Answer({a});
        // The scripted boxes pile up over the cases, so each case counts and indexes from here.
        const size_t before = print.boxes.size();
        ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(2))));
        // A print that goes on is compared only up to the mark definition; a cancelled one must
        // match whole, so that one byte too many fails.
        if (c.prints)
            EXPECT_EQ(run.Text().substr(0, c.start.size()), c.start) << c.answers.size();
        else
            EXPECT_EQ(run.Text(), c.start) << c.answers.size();
        ASSERT_EQ(print.boxes.size(), before + c.answers.size());
        EXPECT_EQ(print.boxes[before].Text, "Stampante già inizializzata ?");
        EXPECT_EQ(print.boxes[before].Options, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
        if (c.answers.size() > 1) {
            EXPECT_EQ(print.boxes[before + 1].Text, "Schedina già caricata ?");
        }
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(EnalottoSprint900, TheEjectOfATopOffsetAndTheSpacingEachFormLeaves)
{
    TDriverRun standard(TGame::Enalotto, Sprint900, 0);
    standard.Settings.ColumnsPerSlip = "2";
    standard.Settings.TopOffset = "100";
    print.Answer({cmYes});
    ASSERT_TRUE(standard.Print(EnalottoFile(SixNumberColumns(2))));
    // after the slip's lines: CR LF, then the eject: ESC 3 (221 - 100), the load
    EXPECT_NE(standard.Text().find(CrLf + CrLf + Esc + "3" + B({0x79}) + Load), std::string::npos);
    // Checked before the form 6 run, which overwrites the same value.
    EXPECT_EQ(MarkSpacing(), 14);
    TDriverRun form6(TGame::Enalotto, Sprint900, 6);
    print.Answer({cmYes});
    ASSERT_TRUE(form6.Print(EnalottoFile(SixNumberColumns(2))));
    EXPECT_EQ(MarkSpacing(), 7);
    // the gaps of form 6: 7 columns, 8 after the seventh row of a panel
    EXPECT_NE(form6.Text().find(" " + Esc + "Y" + B({7, 0}) + std::string(7, '\0') + " " + Esc + "Y" + B({8, 0}) +
                                std::string(8, '\0')),
              std::string::npos);
}

TEST_F(EnalottoSprint900, ABatchOfReceiptsPrintsNoSlip)
{
    TDriverRun run(TGame::Enalotto, Sprint900, 0);
    run.Settings.ColumnsPerSlip = "2";
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    print.Answer({cmYes});
    // Six columns at two a slip make 3 slips, and at 1000 lire a column they cost the 6000 of the
    // receipt.
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(6))));
    const std::string text = run.Text();
    EXPECT_EQ(text.substr(0, SetUpBytes.size() + MarkDefinition.size()), SetUpBytes + MarkDefinition);
    // A slip's heading would begin with the name and a slash; the receipt writes "PROVA :"
    // instead.
    EXPECT_EQ(text.find("PROVA/"), std::string::npos);
    EXPECT_NE(text.find("\x0FPROVA : 3 SCHEDINE PER 6000 LIRE / STAMPATE 3, 1 - 3\x12"), std::string::npos);
    EXPECT_FALSE(SlipPrint().FirstReceiptPending);
}

TEST_F(EnalottoSprint900, TheTwoGroupSlipsAreRefused)
{
    TDriverRun run(TGame::Enalotto, Sprint900, 5);
    // Two columns are within what the slip carries, so the refusal can only come from the slip
    // type.
    run.Settings.ColumnsPerSlip = "2";
    print.Answer({cmOK});
    // Print returns true for a refused job too; the proof is that no byte was sent, not even the
    // set-up, and that the error is the only box, with no question about the printer.
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(2))));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
}

}  // namespace
