// The Totocalcio slips on the Sprint 900 (model 13) and the JET2000 (model 16): the bytes against
// golden dumps, the Sprint's questions and the end of its slips, the match lines of both, the
// receipts, and the marks at their places.
#include <gtest/gtest.h>

#include <string>

#include "core/run_records.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

constexpr int Sprint = 13;
constexpr int Jet = 16;

class TotocalcioSprintJetTest : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;
};

// The Sprint's slip change, after every slip and after the receipt.
const std::string SlipChange = Bytes({0x1B, ' ', 0x00, 0x1B, 'l', 0x29, 0xFF, '\r', '\n', 0x1B, '3', 0x00, 0x1B, 'j', 0x46, 0x1B,
                                      '3', 0xBA, 0x1B, 'j', 0xF0, '\r', '\n', 0x1B, 'C', 0x28, '\r', '\n', '\r', '\n'});

TEST_F(TotocalcioSprintJetTest, BothDriversAgainstTheirGoldenDumps)
{
    const std::pair<int, const char*> models[] = {{Sprint, "totocalcio_sprint900"}, {Jet, "totocalcio_jet2000"}};
    for (auto [model, dump] : models) {
        SCOPED_TRACE(dump);
        TDriverRun run(TGame::Totocalcio, model);
        run.Settings.ColumnsPerSlip = "3";
        run.Settings.LeftOffset = "60";
        run.Settings.TopOffset = "40";
        if (model == Sprint) print.Answer({cmYes, cmYes});
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint slips = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        EXPECT_EQ(CompareWithGoldenDump(slips, std::string(dump) + "_slips"), "");
        EXPECT_TRUE(slips.Unknown.empty());

        run.Settings.PrintMode = 0;
        if (model == Sprint) print.Answer({cmYes, cmYes});
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint calibration = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        EXPECT_EQ(CompareWithGoldenDump(calibration, std::string(dump) + "_calibration"), "");
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(TotocalcioSprintJetTest, TheSprintAsksWhetherItIsReadyAndEndsEverySlip)
{
    struct TCase {
        std::vector<uint16_t> answers;
        bool prints;
        std::string start;  // what comes after the set-up
    };
    const std::string setUp = Bytes({0x1B, '@', 0x1B, 'x', 0x00, 0x12, 0x1B, '!', 0x00, 0x1B, 'C', 0x28, 0x1B, ':', 0x00, 0x00, 0x00,
                                      0x1B, '&', 0x00, 0x3C, 0x3C, 0x8B, 0x3C, 0x7E, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E,
                                      0x7E, 0x3C, 0x1B, '%', '1'});
    const std::string feedIn = Bytes({0x1B, '3', 0xB9, 0x1B, 'j', 0xB9, '\r', '\n'}) + SlipChange;
    const TCase cases[] = {
        {{cmCancel}, false, ""},
        {{cmYes, cmCancel}, false, ""},
        {{cmNo, cmCancel}, false, setUp + "\f"},
        {{cmNo, cmNo}, true, setUp + "\f" + feedIn},
        {{cmYes, cmYes}, true, ""},
    };
    for (const TCase& c : cases) {
        TScriptedPrint boxes;
        for (uint16_t a : c.answers) boxes.Answer({a});
        TDriverRun run(TGame::Totocalcio, Sprint);
        run.Settings.LeftOffset = "60";
        run.Settings.TopOffset = "40";
        run.Settings.ColumnsPerSlip = "1";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        const std::string text = run.Text();
        ASSERT_EQ(text.substr(0, setUp.size()), setUp);
        EXPECT_EQ(text.substr(setUp.size(), c.start.size()), c.start);
        EXPECT_EQ(boxes.boxes.size(), c.answers.size());
        EXPECT_EQ(boxes.boxes[0].Text, "Stampante già inizializzata ?");
        EXPECT_EQ(boxes.boxes[0].Options, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
        if (c.answers.size() > 1) {
            EXPECT_EQ(boxes.boxes[1].Text, "Schedina già caricata ?");
        }
        if (!c.prints) {
            EXPECT_EQ(text.size(), setUp.size() + c.start.size());
            continue;
        }
        // T = 40: every slip ends with a line spacing of 203 - 40, then the slip change
        const std::string end = Bytes({0x1B, '3', 0xA3}) + SlipChange;
        size_t ends = 0;
        for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1)) ++ends;
        EXPECT_EQ(ends, 2u);
    }
}

TEST_F(TotocalcioSprintJetTest, TheMatchLinesOfBoth)
{
    // column 1 "1X" and column 2 "2" on match 1
    const std::vector<uint8_t> file = TotocalcioFile({"3111111111111", "4111111111111", "1111111111111", "1111111111111"});
    {
        TDriverRun run(TGame::Totocalcio, Sprint);
        run.Settings.LeftOffset = "60";
        run.Settings.TopOffset = "40";
        run.Settings.ColumnsPerSlip = "2";
        print.Answer({cmYes, cmYes});
        ASSERT_TRUE(run.Print(file));
        // at L - 45 from the header's left offset
        EXPECT_NE(run.Text().find(Bytes({0x1B, '\\', 15, 0x00}) + "<<   <      \r\n"), std::string::npos);
    }
    {
        // the JET2000: L blanks and a bit image of 132 columns, the room of a missing column filled
        TDriverRun run(TGame::Totocalcio, Jet);
        run.Settings.LeftOffset = "2";
        run.Settings.ColumnsPerSlip = "3";
        ASSERT_TRUE(run.Print(TotocalcioFile({"3111111111111", "4111111111111", "1111111111111"})));
        const std::string mark = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0});
        const std::string none(11, '\0');
        const std::string line = "  " + Bytes({0x1B, 'K', 0x84, 0x00}) + mark + mark + none + none + none + mark + mark +
                                 none + none + std::string(33, '\0') + "\r\n";
        ASSERT_EQ(line.size(), 2 + 4 + 132 + 2u);
        EXPECT_NE(run.Text().find(line), std::string::npos);
    }
    // the JET2000's header: (L - 16) blanks when L is above 16
    for (auto [left, blanks] : {std::pair<const char*, size_t>{"10", 0}, {"20", 4}}) {
        TDriverRun run(TGame::Totocalcio, Jet);
        run.Settings.LeftOffset = left;
        run.Settings.PrintMode = 0;
        ASSERT_TRUE(run.Print(file));
        EXPECT_NE(run.Text().find(Bytes({0x1B, '3', 0x15}) + std::string(blanks, ' ') + Bytes({0x1B, '!', 0x29}) + "00000"),
                  std::string::npos)
            << left;
    }
}

TEST_F(TotocalcioSprintJetTest, TheReceipts)
{
    {
        // the Sprint's first line tells the range printed: after the whole file always 1..SlipCount
        TDriverRun run(TGame::Totocalcio, Sprint);
        run.Settings.LeftOffset = "60";
        run.Settings.TopOffset = "40";
        run.Settings.ColumnsPerSlip = "1";
        print.Answer({cmYes, cmYes});
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(5)));
        const std::string text = run.Text();
        EXPECT_NE(text.find("PROVA : 5 SCHEDINE PER 500 LIRE / STAMPATE 5, 1 - 5 - SISTEMA\x12\r\n"), std::string::npos);
        EXPECT_NE(text.find("RIGA 3 - " + Bytes({0x1B, '\\', 60, 0x00}) + "RIGA 4 - "), std::string::npos);
        std::string end = "RIGA 16 - ";
        for (int i = 0; i < 17; ++i) end += "\r\n";
        end += SlipChange;
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
    }
    {
        // the JET2000's: thirteen lines of two parts, the user's heading at the end
        TDriverRun run(TGame::Totocalcio, Jet);
        run.Settings.ColumnsPerSlip = "4";
        const auto savedUser = RunRecords().UserData;
        RunRecords().UserData.fill(0);
        const std::string shop = "BAR SPORT";
        RunRecords().UserData[0] = uint8_t(shop.size());
        std::copy(shop.begin(), shop.end(), RunRecords().UserData.begin() + 1);
        run.Settings.LeftOffset = "3";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        RunRecords().UserData = savedUser;
        const std::string text = run.Text();
        const std::string part = Bytes({0x1B, '!', 0x01, 0x0F}) + "   " + Bytes({0x1B, '!', 0x38});
        EXPECT_NE(text.find(part + "PROVA" + std::string(15, ' ') + "RIGA 4\r\n"), std::string::npos);
        EXPECT_NE(text.find(part + "200 LIRE" + std::string(12, ' ') + "RIGA 8\r\n"), std::string::npos);
        EXPECT_NE(text.find(part + "1 SCHEDINE" + std::string(10, ' ') + "RIGA 13\r\n"), std::string::npos);
        EXPECT_NE(text.find(part + "Velmar" + std::string(14, ' ') + "RIGA 15\r\n"), std::string::npos);
        EXPECT_EQ(text.find("RIGA 3"), std::string::npos);
        const std::string closing = Bytes({0x1B, '!', 0x01, 0x0F}) + "   " + Bytes({0x1B, '!', 0x18}) + shop + Bytes({0x1B, '!', 0x01}) + "\f";
        EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
    }
}

TEST_F(TotocalcioSprintJetTest, TheMarksLandAtTheirPlaces)
{
    // the X of match 5 in column 2 and the 2 of match 10 in column 1
    const std::vector<uint8_t> file = TotocalcioFile({"1111111114111", "1111211111111"});
    {
        // the JET2000: the dots of a marked cell, six columns at 1/60 inch from its start (counted on
        // the second dot row of the line: the first shares its place with the last of the line above)
        TDriverRun run(TGame::Totocalcio, Jet);
        run.Settings.ColumnsPerSlip = "4";
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        // the header's three lines, then a line a match, every third a step further
        auto row = [](int match) { return Units(135 + 21 * (3 + match - 1) + (match - 1) / 3, 216); };
        // L blanks of the header's elite text (its ESC ! ends the condensed print), then 11 columns a
        // cell
        const int64_t left = 10 * UnitsPerInch / 12;
        auto cellDots = [&](int column, int sign, int match) {
            const int64_t x0 = left + Units(11 * (3 * (column - 1) + sign), 60);
            int n = 0;
            for (const TPrintedDot& dot : d.Dots)
                if (dot.Page == 1 && dot.X >= x0 && dot.X < x0 + Units(11, 60) && dot.Y == row(match) + Units(1, 72)) ++n;
            return n;
        };
        EXPECT_EQ(cellDots(2, 1, 5), 6);
        EXPECT_EQ(cellDots(2, 0, 5), 0);
        EXPECT_EQ(cellDots(1, 2, 10), 6);
        EXPECT_EQ(cellDots(1, 0, 10), 0);
    }
}

}  // namespace
