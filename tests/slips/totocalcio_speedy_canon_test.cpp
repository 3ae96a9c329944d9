// The Totocalcio slips on the Epson Speedy 1100 (model 0) and the Canon BJ/BJC (model 1): the bytes
// against golden dumps, the Speedy's question, its wait for the slip and its control marks, the
// Canon's empty column blocks, and the marks at their places.
#include <gtest/gtest.h>

#include <string>

#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

constexpr int Speedy = 0;
constexpr int Canon = 1;

class TotocalcioSpeedyCanonTest : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(TotocalcioSpeedyCanonTest, BothDriversAgainstTheirGoldenDumps)
{
    const std::pair<int, const char*> models[] = {{Speedy, "totocalcio_speedy"}, {Canon, "totocalcio_canon"}};
    for (auto [model, dump] : models) {
        SCOPED_TRACE(dump);
        TDriverRun run(TGame::Totocalcio, model);
        run.Settings.ColumnsPerSlip = "3";
        if (model == Speedy) print.Answer({cmYes});
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint slips = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
        EXPECT_EQ(CompareWithGoldenDump(slips, std::string(dump) + "_slips"), "");
        EXPECT_TRUE(slips.Unknown.empty());

        run.Settings.PrintMode = 0;
        if (model == Speedy) print.Answer({cmYes});
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint calibration = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
        EXPECT_EQ(CompareWithGoldenDump(calibration, std::string(dump) + "_calibration"), "");
        EXPECT_EQ(calibration.FormFeeds, 1);
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotocalcioSpeedyCanonTest, TheSpeedyAsksForThePaperAndWaitsForTheSlip)
{
    TDriverRun run(TGame::Totocalcio, Speedy);
    // not Yes: nothing is sent
    print.Answer({cmNo});
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
    EXPECT_TRUE(run.Bytes.empty());
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.boxes[0].Text, "PREMERE \"RESET\" SE \"DATA\" ACCESO\rHai caricato la carta nella stampante ?");
    EXPECT_EQ(print.boxes[0].Options, mfWarning | mfYesButton | mfNoButton);
    EXPECT_TRUE(print.waits.empty());

    print.Answer({cmYes});
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
    EXPECT_EQ(print.waits, std::vector<uint32_t>{2500});
    // the set-up, the mark that leads the slip in, the top offset
    EXPECT_EQ(run.Text().substr(0, 4), "\x1B@\x1Bx");
    EXPECT_NE(run.Text().find(Bytes({0x1B, '%', 0x01, 0x1B, '$', 0xD2, 0x01, '<', 0x1B, '(', 'v', 0x02, 0x00, 0x87, 0x00})),
              std::string::npos);

    // past the first receipt of a batch: no question, no set-up, only the wait and the receipt
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = false;
    print.waits.clear();
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
    EXPECT_EQ(print.boxes.size(), 2u);
    EXPECT_EQ(print.waits, std::vector<uint32_t>{2500});
    EXPECT_EQ(run.Text().substr(0, 4), Bytes({0x1B, '$', 0x00, 0x00}));
    EXPECT_EQ(run.Text().find("\x1B@"), std::string::npos);
}

TEST_F(TotocalcioSpeedyCanonTest, TheSpeedysControlMarksLeadInTheSlipsThatFollow)
{
    const std::string match3 = Bytes({0x1B, '$', 0xD2, 0x01, '<', 0x1B, '(', 'v', 0x02, 0x00, 0x01, 0x00, 0x1B, '$', 0x3C,
                                      0x00, '<', 0x1B, '$', 0xFC, 0x00, '<'});
    const std::string match6 = "\x1B$\xD2\x01<";
    struct TCase {
        const char* what;
        std::optional<std::string> label;
        size_t match3Marks;
        size_t match6Marks;
    };
    const TCase cases[] = {
        {"the receipt follows", std::string("SISTEMA"), 3, 2},
        {"no receipt", std::nullopt, 2, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TReceiptTextsForTest texts(c.label);
        TDriverRun run(TGame::Totocalcio, Speedy);
        run.Settings.ColumnsPerSlip = "1";
        print.Answer({cmYes});
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
        const std::string text = run.Text();
        // the slips' own: from the first slip's label to the end of the last slip
        const size_t first = text.find("PROVA/1/");
        const size_t last = text.rfind(Bytes({0x1B, '(', 'v', 0x02, 0x00, 0x41, 0x01}));
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(last, std::string::npos);
        const std::string slips = text.substr(first, last - first);
        EXPECT_EQ(Count(slips, match3), c.match3Marks);
        EXPECT_EQ(Count(slips, match6) - Count(slips, match3), c.match6Marks);
        // a match line of 4 columns would hold 12 characters; here one column: 3
        EXPECT_NE(slips.find(std::string("\x1B \x0A>  \x1B ") + std::string(1, '\0')), std::string::npos);
    }
    // a slip of 4 columns: 12 characters a match line between the two spacings
    TDriverRun run(TGame::Totocalcio, Speedy);
    run.Settings.ColumnsPerSlip = "4";
    print.Answer({cmYes});
    ASSERT_TRUE(run.Print(TotocalcioFile({"1111111111111", "2222222222222", "4444444444444", "7111111111111"})));
    EXPECT_NE(run.Text().find(std::string("\x1B \x0A>   >   >>>>\x1B ") + std::string(1, '\0')), std::string::npos);
    // the receipt: the cost with the pound sign, the slips' count in place of line 2
    EXPECT_NE(run.Text().find("600 \x9C"), std::string::npos);
    EXPECT_NE(run.Text().find("1 SCHEDINE"), std::string::npos);
    EXPECT_EQ(run.Text().find("RIGA 2"), std::string::npos);
}

TEST_F(TotocalcioSpeedyCanonTest, TheCanonLeavesTheRoomOfTheMissingColumns)
{
    TDriverRun run(TGame::Totocalcio, Canon);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.LastSlip = "1";
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(4)));
    const std::string empty = "\r\n\r\n\x1B" "3\x18\r\n\x1B" "3\x15";
    const std::string text = run.Text();
    EXPECT_EQ(text.substr(text.size() - 2 * empty.size() - 1), empty + empty + "\f");
    EXPECT_EQ(Count(text, empty), 2u);
}

TEST_F(TotocalcioSpeedyCanonTest, TheMarksLandAtTheirPlaces)
{
    const std::vector<uint8_t> file = TotocalcioFile({"1111111114111", "1111211111111"});
    {
        // the Speedy: one line a match, 62/360 inch apart after the label; the cells of the signs at
        // the left offset in sixtieths, each 17 dots wide and 10/120 inch apart
        TDriverRun run(TGame::Totocalcio, Speedy);
        print.Answer({cmYes});
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
        // (the control marks after match 3 move the paper one step more)
        auto row = [](int match) { return Units(135 + 128 + 62 * match + (match > 3 ? 1 : 0), 360); };
        auto cell = [&](int column, int sign) {
            return Units(10, 60) + (UnitsPerInch / 10 + Units(10, 120)) * (3 * (column - 1) + sign);
        };
        ASSERT_EQ(d.GlyphsAt(0, cell(2, 1) + 10, row(5), 0).size(), 1u);
        EXPECT_TRUE(d.GlyphsAt(0, cell(2, 1) + 10, row(5), 0)[0].Downloaded);
        EXPECT_TRUE(d.GlyphsAt(0, cell(2, 0) + 10, row(5), 0).empty());
        EXPECT_EQ(d.GlyphsAt(0, cell(1, 2) + 10, row(10), 0).size(), 1u);
    }
    {
        // the Canon: lengthwise as the vertical dot-matrix printers
        TDriverRun run(TGame::Totocalcio, Canon);
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
        // the header's line, its blank line, then three lines a column, each block 3/180 inch longer
        auto line = [](int column, int sign) { return Units(135 + 21 * (2 + 3 * (column - 1) + sign) + 3 * (column - 1), 180); };
        auto box = [](int match) {
            // 1/12 inch a character (elite) and 11/120 between them, 10/120 after those of matches 7..5
            int64_t x = Units(10, 60);
            for (int m = 13; m > match; --m) x += UnitsPerInch / 12 + (m <= 7 && m >= 5 ? Units(10, 120) : Units(11, 120));
            return x;
        };
        ASSERT_EQ(d.GlyphsAt(0, box(5) + 10, line(2, 1), 0).size(), 1u);
        EXPECT_TRUE(d.GlyphsAt(0, box(5) + 10, line(2, 0), 0).empty());
        EXPECT_EQ(d.GlyphsAt(0, box(10) + 10, line(1, 2), 0).size(), 1u);
    }
}

}  // namespace
