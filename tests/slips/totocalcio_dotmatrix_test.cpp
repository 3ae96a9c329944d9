// The Totocalcio slips on the dot-matrix printers, across (models 2..5) and lengthwise (models
// 6..9), each on the four printers of its family: the bytes of a whole print and of the calibration
// page against golden dumps, the byte sequences the slips are made of, the marks in their cells as
// the printer puts them, the range and a batch of receipts.
#include <gtest/gtest.h>

#include <string>

#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

struct TDotMatrixModel {
    int Model;
    const char* Dump;
    TPrinterLanguage Language;
};

const TDotMatrixModel Models[] = {
    {2, "totocalcio_horizontal_lx", TPrinterLanguage::EscP9Pin},
    {3, "totocalcio_horizontal_lq", TPrinterLanguage::EscP24Pin},
    {4, "totocalcio_horizontal_bull", TPrinterLanguage::EscPBull},
    {5, "totocalcio_horizontal_centronics", TPrinterLanguage::EscP9Pin},
    {6, "totocalcio_vertical_lx", TPrinterLanguage::EscP9Pin},
    {7, "totocalcio_vertical_lq", TPrinterLanguage::EscP24Pin},
    {8, "totocalcio_vertical_bull", TPrinterLanguage::EscPBull},
    {9, "totocalcio_vertical_centronics", TPrinterLanguage::EscP9Pin},
};

class TotocalcioDotMatrixTest : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotocalcioColumnPrice price;
    TReceiptTextsForTest receipt;
};

TEST_F(TotocalcioDotMatrixTest, EveryPrinterOfBothFamiliesAgainstItsGoldenDumps)
{
    for (const TDotMatrixModel& m : Models) {
        SCOPED_TRACE(m.Dump);
        TDriverRun run(TGame::Totocalcio, m.Model);
        // two slips of 3 and 2 columns, with doubles and triples; then the receipt page
        run.Settings.ColumnsPerSlip = "3";
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint slips = DecodePrinterStream(run.Bytes, m.Language);
        EXPECT_EQ(CompareWithGoldenDump(slips, std::string(m.Dump) + "_slips"), "");
        EXPECT_TRUE(slips.Unknown.empty());
        EXPECT_EQ(slips.FormFeeds, 3);

        run.Settings.PrintMode = 0;
        ASSERT_TRUE(run.Print(SmallTotocalcioSystem()));
        const TDecodedPrint calibration = DecodePrinterStream(run.Bytes, m.Language);
        EXPECT_EQ(CompareWithGoldenDump(calibration, std::string(m.Dump) + "_calibration"), "");
        EXPECT_TRUE(calibration.Unknown.empty());
        EXPECT_EQ(calibration.FormFeeds, 1);
        EXPECT_EQ(print.unexpected, 0);
    }
}

TEST_F(TotocalcioDotMatrixTest, TheSequencesTheSlipsAreMadeOf)
{
    // a top offset above 255 moves in two line feeds
    for (int model : {2, 6}) {
        TDriverRun run(TGame::Totocalcio, model);
        run.Settings.TopOffset = "300";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(2)));
        EXPECT_NE(run.Text().find("\x1B" "3\xFF\r\n\x1B" "3\x2D\r\n\x1B" "3\x15"), std::string::npos) << model;
    }
    // a horizontal row of the 24-pin printer for a column "1X": mark, mark, blank, each with its gap
    {
        TDriverRun run(TGame::Totocalcio, 3);
        run.Settings.ColumnsPerSlip = "1";
        ASSERT_TRUE(run.Print(TotocalcioFile({"3111111111111"})));
        const std::string gap = "\x1BM \x1BP";
        EXPECT_NE(run.Text().find("\x1B$\x0A" + std::string(1, '\0') + ">" + gap + ">" + gap + " " + gap + "\r\n"),
                  std::string::npos);
    }
    // a vertical slip of 2 columns: six sign lines, then the room of the two missing columns
    {
        TDriverRun run(TGame::Totocalcio, 6);
        run.Settings.ColumnsPerSlip = "2";
        run.Settings.LastSlip = "1";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(4)));
        const std::string text = run.Text();
        const std::string end = "\x1B!\x04 \x1B!" + std::string(1, '\0') + "\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n\f" + "\x1B%" + std::string(1, '\0');
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        // the top move, the label and its blank line, six sign lines, six empty ones
        size_t lineEnds = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lineEnds;
        EXPECT_EQ(lineEnds, 1 + 2 + 6 + 6u);
    }
}

TEST_F(TotocalcioDotMatrixTest, BothReceiptsCountTheDoublesAndTriplesOfThePrintedSigns)
{
    // over the file the matches hold ten single signs, two doubles and one triple
    const std::vector<uint8_t> file = TotocalcioFile({"1111111111111", "1111111111212", "1111111111144"});
    for (int model : {2, 6}) {
        TDriverRun run(TGame::Totocalcio, model);
        ASSERT_TRUE(run.Print(file));
        const std::string text = run.Text();
        if (model == 2) {
            EXPECT_NE(text.find(" LIRE - 2 DOPPIE E 1 TRIPLE\r\n"), std::string::npos);
        } else {
            EXPECT_NE(text.find("2 DOPPIE\r\n"), std::string::npos);
            EXPECT_NE(text.find("1 TRIPLE\r\n"), std::string::npos);
        }
    }
}

TEST_F(TotocalcioDotMatrixTest, TheMarksLandInTheCellsOfTheSlip)
{
    // the X of match 5 in column 2 and the 2 of match 10 in column 1
    const std::vector<uint8_t> file = TotocalcioFile({"1111111114111", "1111211111111"});
    {
        // across, 9 pins: a cell is the mark at 1/10 inch and an elite blank at 1/12
        TDriverRun run(TGame::Totocalcio, 2);
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
        const int64_t cell = UnitsPerInch / 10 + UnitsPerInch / 12;
        const int64_t left = 10 * UnitsPerInch / 10;
        // below the top offset: the label line and two blank lines, then one line a match
        auto row = [](int match) { return Units(135, 216) + Units(21 * (3 + match - 1), 216); };
        auto at = [&](int column, int sign, int match) {
            return d.GlyphsAt(0, left + cell * (3 * (column - 1) + sign) + 10, row(match), 0);
        };
        ASSERT_EQ(at(2, 1, 5).size(), 1u);
        EXPECT_TRUE(at(2, 1, 5)[0].Downloaded);
        EXPECT_EQ(at(2, 1, 5)[0].Char, '>');
        EXPECT_TRUE(at(2, 0, 5).empty());
        EXPECT_EQ(at(1, 2, 10).size(), 1u);
        EXPECT_TRUE(at(1, 0, 10).empty());
        // 26 marks on the slip, none on the receipt's first page but its own
        int marks = 0;
        for (const TPrintedGlyph& g : d.GlyphsOn(0)) marks += g.Downloaded;
        EXPECT_EQ(marks, 26);
    }
    {
        // lengthwise, 24 pins: one line a sign of a column; the boxes from match 13 to 1, each a
        // mark at 1/10 inch and a gap (elite or condensed blank)
        TDriverRun run(TGame::Totocalcio, 7);
        ASSERT_TRUE(run.Print(file));
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP24Pin);
        auto line = [](int column, int sign) { return Units(135, 180) + Units(21 * (2 + 3 * (column - 1) + sign), 180); };
        auto box = [](int match) {
            int64_t x = Units(10, 60);
            for (int k = 1; k < 14 - match; ++k) {
                const bool narrow = k == 2 || k == 5 || k == 7 || k == 8 || k == 10 || k == 11;
                x += UnitsPerInch / 10 + (narrow ? UnitsPerInch / 12 : Units(7, 120));
            }
            return x;
        };
        const auto x2 = d.GlyphsAt(0, box(5) + 10, line(2, 1), 0);
        ASSERT_EQ(x2.size(), 1u);
        EXPECT_TRUE(x2[0].Downloaded);
        EXPECT_TRUE(d.GlyphsAt(0, box(5) + 10, line(2, 0), 0).empty());
        EXPECT_EQ(d.GlyphsAt(0, box(10) + 10, line(1, 2), 0).size(), 1u);
        EXPECT_TRUE(d.GlyphsAt(0, box(10) + 10, line(1, 0), 0).empty());
    }
}

TEST_F(TotocalcioDotMatrixTest, ARangeAndABatchOfReceipts)
{
    for (const TDotMatrixModel& m : Models) {
        SCOPED_TRACE(m.Dump);
        TDriverRun run(TGame::Totocalcio, m.Model);
        run.Settings.ColumnsPerSlip = "1";
        // slip 2 of 3: one slip, no receipt page
        run.Settings.FirstSlip = "2";
        run.Settings.LastSlip = "2";
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
        const TDecodedPrint one = DecodePrinterStream(run.Bytes, m.Language);
        EXPECT_EQ(one.FormFeeds, 1);
        EXPECT_EQ(run.Text().find("LIRE"), std::string::npos);
        EXPECT_NE(run.Text().find("PROVA/2 di 3/100"), std::string::npos);
        EXPECT_EQ(SlipPrint().PrintTotalCost, 100);

        // a batch: the set-up, then only the receipt page
        run.Settings.FirstSlip = "1";
        run.Settings.LastSlip = "";
        SlipPrint().ReceiptsOnly = true;
        SlipPrint().FirstReceiptPending = true;
        ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
        SlipPrint().ReceiptsOnly = false;
        const TDecodedPrint batch = DecodePrinterStream(run.Bytes, m.Language);
        EXPECT_EQ(batch.FormFeeds, 1);
        EXPECT_EQ(run.Text().find("PROVA/"), std::string::npos);
        EXPECT_NE(run.Text().find("300"), std::string::npos);
        EXPECT_EQ(run.Text().substr(0, 2), "@");
        EXPECT_EQ(SlipPrint().PrintTotalCost, 300);
    }
}

}  // namespace
