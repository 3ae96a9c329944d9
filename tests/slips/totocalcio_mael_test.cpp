// The Totocalcio slips on the Mael 301 Super (model 10, at full speed) and the Mael 301 (model 11,
// with a pause after every byte): the bytes against golden dumps, the pause asked and refused, the
// slip header, the signs as text, the questions at the end, a batch of receipts and the receipt.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "slips/totocalcio_slip_drivers.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

constexpr int MaelSuper = 10;
constexpr int Mael = 11;

class TotocalcioMaelTest : public ::testing::Test {
protected:
    TotocalcioMaelTest() : savedDelay_(Mael301Delay()) {}
    ~TotocalcioMaelTest() override { Mael301Delay() = savedDelay_; }

    TScriptedPrint print;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;

private:
    uint8_t savedDelay_;
};

TEST_F(TotocalcioMaelTest, BothModelsAgainstTheirGoldenDumps)
{
    const std::pair<int, const char*> models[] = {{MaelSuper, "totocalcio_mael301_super"}, {Mael, "totocalcio_mael301"}};
    for (auto [model, dump] : models) {
        SCOPED_TRACE(dump);
        TDriverRun run(TGame::Totocalcio, model);
        run.Settings.ColumnsPerSlip = "3";
        if (model == Mael) print.AnswerNumber("20");
        // the receipt wanted, then the printer kept in its print mode
        print.Answer({cmYes, cmYes});
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint slips = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        EXPECT_EQ(CompareWithGoldenDump(slips, std::string(dump) + "_slips"), "");
        EXPECT_TRUE(slips.Unknown.empty());

        run.Settings.PrintMode = 0;
        if (model == Mael) print.AnswerNumber("20");
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint calibration = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        EXPECT_EQ(CompareWithGoldenDump(calibration, std::string(dump) + "_calibration"), "");
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotocalcioMaelTest, TheSlowPrinterPausesAfterEveryByteAsLongAsTheUserAsks)
{
    struct TCase {
        std::optional<std::string> typed;
        bool prints;
        bool told;
    };
    const TCase cases[] = {
        {std::string("0"), false, true},   {std::string("256"), false, true}, {std::string(""), false, true},
        {std::nullopt, false, false},      {std::string("255"), true, false},
    };
    Mael301Delay() = 7;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed.value_or("Annulla"));
        TScriptedPrint boxes;
        boxes.AnswerNumber(c.typed);
        if (c.prints) boxes.Answer({cmNo});
        TDriverRun run(TGame::Totocalcio, Mael);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.LastSlip = "1";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        ASSERT_EQ(boxes.numberQuestions.size(), 1u);
        EXPECT_EQ(boxes.numberQuestions[0].Title, "Stampa Mael 301");
        EXPECT_EQ(boxes.numberQuestions[0].Label, "Quanto Rallento ?");
        EXPECT_EQ(boxes.numberQuestions[0].Text, c.prints ? "7" : std::to_string(Mael301Delay()));
        EXPECT_EQ(run.Bytes.empty(), !c.prints);
        EXPECT_EQ(boxes.Texts().size(), size_t(c.told) + size_t(c.prints));
        if (c.told) {
            EXPECT_EQ(boxes.Texts()[0], "La pausa dopo ogni carattere va da 1 a 255 millesimi di secondo.");
        }
        if (!c.prints) continue;
        EXPECT_EQ(Mael301Delay(), 255);
        // the header's 51 characters at 35 ms, every other byte at 255 (the form feed too, not the
        // 11h that ends the print mode)
        const std::string text = run.Text();
        ASSERT_EQ(boxes.waits.size(), text.size() - 1);
        EXPECT_EQ(std::count(boxes.waits.begin(), boxes.waits.end(), 35u), 51);
        EXPECT_EQ(std::count(boxes.waits.begin(), boxes.waits.end(), 255u), std::ptrdiff_t(text.size() - 1 - 51));
        EXPECT_EQ(text.back(), '\x11');
    }
    // the Super asks nothing and never waits
    TScriptedPrint fast;
    fast.Answer({cmYes});
    TDriverRun run(TGame::Totocalcio, MaelSuper);
    run.Settings.LastSlip = "1";
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(10)));
    EXPECT_TRUE(fast.numberQuestions.empty());
    EXPECT_TRUE(fast.waits.empty());
    EXPECT_EQ(run.Text().back(), '\f');
}

TEST_F(TotocalcioMaelTest, TheHeaderAndTheSignsOfASlip)
{
    // slip 7 costing 1200: a column with a double and a triple (400 + ...), so six at 100 before it
    std::vector<std::string> columns(6, "1111111111111");
    columns.push_back("1111731111111");
    columns.push_back("1111111111111");
    TDriverRun run(TGame::Totocalcio, MaelSuper);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.FirstSlip = "7";
    run.Settings.LastSlip = "7";
    print.Answer({cmYes});
    ASSERT_TRUE(run.Print(TotocalcioFile(columns), "ROMA"));
    EXPECT_EQ(SlipPrint().SlipCost, 600);
    const std::string header = "T4Velmar 4     ROMA      N.   7 LIT.   600" + std::string(9, ' ');
    ASSERT_EQ(header.size(), 51u);
    const std::string text = run.Text();
    EXPECT_EQ(text.substr(0, 1 + 51), "\x13" + header);
    // match 5 holds every sign, match 6 two
    EXPECT_EQ(text.substr(1 + 51, 4 * 2 + 4 + 3), "1/1/1/1/1X2/1X/");
    // no receipt (not the whole file), the form feed, then "Rimani in stampa ?" answered Yes
    EXPECT_EQ(text.substr(text.size() - 2), "/\f");
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Rimani in stampa ?"});

    // a slip of 2 columns: 26 match texts and one "/"
    TDriverRun two(TGame::Totocalcio, MaelSuper);
    two.Settings.ColumnsPerSlip = "2";
    two.Settings.LastSlip = "1";
    print.Answer({cmNo});
    ASSERT_TRUE(two.Print(SimpleTotocalcioFile(4)));
    const std::string slip = two.Text().substr(1 + 51);
    EXPECT_EQ(std::count(slip.begin(), slip.end(), '/'), 27);
    EXPECT_EQ(slip.substr(slip.size() - 4), "//\f\x11");
}

TEST_F(TotocalcioMaelTest, ABatchOfReceiptsAndTheReceipt)
{
    TDriverRun run(TGame::Totocalcio, MaelSuper);
    run.Settings.ColumnsPerSlip = "1";
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    // the receipt wanted, the print mode left
    print.Answer({cmYes, cmNo});
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3), "ROMA"));
    EXPECT_EQ(print.Texts(), (std::vector<std::string>{"Vuoi stampare il cedolino con il riepilogo della stampa ?",
                                                       "Rimani in stampa ?"}));
    const std::string first = "ROMA     SISTEMA: 3 SCHEDINE PER 300 LIRE";
    const std::string second = " - RIGA 2" + std::string(31, ' ');
    std::string third;
    for (int n = 4; n <= 16; ++n) third += "RIGA " + std::to_string(n) + "-";
    ASSERT_GT(first.size(), 40u);
    ASSERT_GT(third.size(), 40u);
    EXPECT_EQ(run.Text(), "\x13" "F\r\n" + first + second + third + "\f\f\x11");

    // nothing wanted: only the start and the end of the print mode
    SlipPrint().ReceiptsOnly = true;
    print.Answer({cmNo, cmNo});
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3), "ROMA"));
    EXPECT_EQ(run.Text(), "\x13\x11");
    SlipPrint().ReceiptsOnly = false;
}

}  // namespace
