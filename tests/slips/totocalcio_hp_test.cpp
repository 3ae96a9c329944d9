// The Totocalcio slips on the HP DeskJet and LaserJet printers in PCL, lengthwise (model 14) and
// across (model 15): the bytes of a whole print and of the calibration page against golden dumps, the
// sequences the slips are made of, and the marks at their places in dots.
#include <gtest/gtest.h>

#include <string>

#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

constexpr int HPVertical = 14;
constexpr int HPHorizontal = 15;

class TotocalcioHPTest : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;
};

TEST_F(TotocalcioHPTest, BothDriversAgainstTheirGoldenDumps)
{
    const std::pair<int, const char*> models[] = {{HPVertical, "totocalcio_hp_vertical"}, {HPHorizontal, "totocalcio_hp_horizontal"}};
    for (auto [model, dump] : models) {
        SCOPED_TRACE(dump);
        TDriverRun run(TGame::Totocalcio, model);
        run.Settings.ColumnsPerSlip = "3";
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint slips = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
        EXPECT_EQ(CompareWithGoldenDump(slips, std::string(dump) + "_slips"), "");
        EXPECT_TRUE(slips.Unknown.empty());
        EXPECT_EQ(slips.FormFeeds, 3);
        // the reset and the font, then the line and character spacing
        const std::string setUp = "\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T\x1B&l21C\x1B&k10H";
        EXPECT_EQ(run.Text().substr(0, setUp.size()), setUp);

        run.Settings.PrintMode = 0;
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint calibration = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
        EXPECT_EQ(CompareWithGoldenDump(calibration, std::string(dump) + "_calibration"), "");
        EXPECT_EQ(calibration.FormFeeds, 1);
    }
}

TEST_F(TotocalcioHPTest, TheSequencesTheSlipsAreMadeOf)
{
    const std::string spacing10 = "\x1B&k10H", spacing11 = "\x1B&k11H";
    {
        // lengthwise: a slip of 2 columns gets the room of two more; P = 28 ends a column block one
        // step shorter
        TDriverRun run(TGame::Totocalcio, HPVertical);
        run.Settings.ColumnsPerSlip = "2";
        run.Settings.RowPitch = "28";
        run.Settings.LastSlip = "1";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(4)));
        const std::string block = "\x1B&l27C\r\n\x1B&l28C";
        const std::string filler = "\r\n\r\n" + block;
        const std::string text = run.Text();
        EXPECT_EQ(text.substr(text.size() - (2 * filler.size() + 1)), filler + filler + "\f");
        EXPECT_NE(text.find("  " + block), std::string::npos);
    }
    {
        // a slip of 4 columns: no filler
        TDriverRun run(TGame::Totocalcio, HPVertical);
        run.Settings.ColumnsPerSlip = "4";
        run.Settings.LastSlip = "1";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(8)));
        const std::string text = run.Text();
        const std::string end = "  \x1B&l20C\r\n\x1B&l21C\f";
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
    }
    {
        // across: a line of 3 columns holds 9 cells of two bytes between the two spacings; match 4
        // advances one step more
        TDriverRun run(TGame::Totocalcio, HPHorizontal);
        run.Settings.ColumnsPerSlip = "3";
        run.Settings.RowPitch = "28";
        ASSERT_TRUE(run.Print(TotocalcioFile({"1111111111111", "2222222222222", "7777777777777"})));
        const std::string text = run.Text();
        const std::string cells = std::string("\xDC     ") + "  \xDC   " + "\xDC \xDC \xDC ";
        ASSERT_EQ(cells.size(), 18u);
        EXPECT_NE(text.find("\x1B*p10X" + spacing11 + cells + spacing10 + "\r\n"), std::string::npos);
        EXPECT_NE(text.find(cells + spacing10 + "\x1B&l29C\r\n\x1B&l28C"), std::string::npos);
    }
}

TEST_F(TotocalcioHPTest, TheReceiptsPrintTheirLinesOfTheTable)
{
    {
        // lengthwise: the union as one column without filler, then lines 3..16
        TDriverRun run(TGame::Totocalcio, HPVertical);
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        const std::string text = run.Text();
        const size_t receipt = text.rfind("\x1B*p135Y");
        ASSERT_NE(receipt, std::string::npos);
        const std::string page = text.substr(receipt);
        EXPECT_NE(page.find("\x1B&l20C\r\n\x1B&l21C\x1B(s24S\x1B(s3B"), std::string::npos);
        EXPECT_NE(page.find(std::string(26, ' ') + "RIGA 3\r\n"), std::string::npos);
        EXPECT_NE(page.find(std::string(26, ' ') + "RIGA 16\r\n\x1B(s0B\x1B(s0S\f"), std::string::npos);
        EXPECT_NE(page.find("\x1B*p10X1 SCHEDINE\r\n"), std::string::npos);
    }
    {
        // across: never line 3
        TDriverRun run(TGame::Totocalcio, HPHorizontal);
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        const std::string text = run.Text();
        EXPECT_EQ(text.find("RIGA 3\r"), std::string::npos);
        EXPECT_NE(text.find("\x1B*p10X" + std::string(24, ' ') + "PROVA SISTEMA\r\n"), std::string::npos);
        EXPECT_NE(text.find("RIGA 4\r\n"), std::string::npos);
        EXPECT_NE(text.find("200 LIRE - 2 DOPPIE E 0 TRIPLE"), std::string::npos);
    }
}

TEST_F(TotocalcioHPTest, TheMarksLandAtTheirPlacesInDots)
{
    // the X of match 5 in column 2, the 2 of match 10 in column 1
    const std::vector<uint8_t> file = TotocalcioFile({"1111111114111", "1111211111111"});
    const int64_t dot = Units(1, 300);
    {
        // lengthwise: the label at the top offset, two lines, then a line a sign of a column; the boxes
        // of matches 13..8 at 10/120 inch a character, 7..5 at 11/120, 4..1 at 10/120
        TDriverRun run(TGame::Totocalcio, HPVertical);
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
        // (each column's third line advances one step less)
        auto line = [&](int column, int sign) {
            return 135 * dot + Units(21 * (2 + 3 * (column - 1) + sign) - (column - 1), 48);
        };
        auto box = [&](int match) {
            int64_t x = 10 * dot;
            for (int m = 13; m > match; --m) x += 2 * Units(m <= 7 && m >= 5 ? 11 : 10, 120);
            return x;
        };
        ASSERT_EQ(d.GlyphsAt(0, box(5) + 1, line(2, 1), 0).size(), 1u);
        EXPECT_EQ(d.GlyphsAt(0, box(5) + 1, line(2, 1), 0)[0].Char, 0xDC);
        EXPECT_TRUE(d.GlyphsAt(0, box(5) + 1, line(2, 0), 0).empty());
        EXPECT_EQ(d.GlyphsAt(0, box(10) + 1, line(1, 2), 0).size(), 1u);
        EXPECT_EQ(d.GlyphsAt(0, box(1) + 1, line(1, 0), 0).size(), 1u);
    }
    {
        // across: one line a match from the top offset, every fourth a step further; the cells at
        // 11/120 inch a character
        TDriverRun run(TGame::Totocalcio, HPHorizontal);
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::Pcl);
        auto row = [&](int match) { return 135 * dot + Units(21 * (match - 1) + (match - 1) / 4, 48); };
        auto cell = [&](int column, int sign) { return 10 * dot + 2 * Units(11, 120) * (3 * (column - 1) + sign); };
        ASSERT_EQ(d.GlyphsAt(0, cell(2, 1) + 1, row(5), 0).size(), 1u);
        EXPECT_TRUE(d.GlyphsAt(0, cell(2, 0) + 1, row(5), 0).empty());
        EXPECT_EQ(d.GlyphsAt(0, cell(1, 2) + 1, row(10), 0).size(), 1u);
        EXPECT_EQ(d.GlyphsAt(0, cell(1, 0) + 1, row(13), 0).size(), 1u);
    }
}

}  // namespace
