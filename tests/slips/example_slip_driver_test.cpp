// A slip driver of the tests' own, written as every driver is written, run as the print command runs
// it: its bytes against a golden dump, its marks in the cells of the slip through the stream reader,
// the range, the receipts-only batch, Stop in the progress window and a printer that fails.
#include <gtest/gtest.h>

#include "core/system_state.h"
#include "slips/print_progress_window.h"
#include "slips/receipt_texts.h"
#include "slips/slip_driver_run.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/support/column_files.h"

namespace {

// The set-up (ESC @, line spacing RowPitch/216), the calibration page, then for each slip a move of
// TopOffset/216 and one line a match, the signs of column c as "X" at LeftOffset + 12 (c - 1) + 4 s
// sixtieths of an inch; the receipt page with the file, the label and the cost.
void ExampleSlipDriver(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    if (PrinterSetUpDue(true)) out.Send({0x1B, '@', 0x1B, '3', uint8_t(s.RowPitch)});
    if (s.PrintMode == 0) {
        out.Send("TARATURA");
        out.CrLf();
        out.FormFeed();
        return;
    }
    TSlipLoopOptions options;
    options.ReceiptsOnlyFirst = true;
    options.NoProgressWhenReceiptsOnly = true;
    const TSlipLoopResult loop = RunSlipLoop(s, options, [&](int32_t) {
        const TSlipPrintState& p = SlipPrint();
        out.Send({0x1B, 'J', uint8_t(s.TopOffset)});
        for (int match = 1; match <= 13; ++match) {
            for (int c = 1; c <= p.SlipColumnCount; ++c)
                for (int sign = 0; sign < 3; ++sign) {
                    if (!(p.Cell(c, match) & (1 << sign))) continue;
                    const int at = s.LeftOffset + 12 * (c - 1) + 4 * sign;
                    out.Send({0x1B, '$', uint8_t(at & 0xFF), uint8_t(at >> 8), 'X'});
                }
            out.CrLf();
        }
        out.FormFeed();
    });
    if (loop.Completed && loop.ReceiptWanted && ReceiptLabelSet()) {
        out.Send(SlipPrint().ColumnFileBaseName + " " + ReceiptLine(1) + " L. ");
        out.Digits(SlipPrint().ReceiptCost);
        out.CrLf();
        out.FormFeed();
        ReceiptPagePrinted();
    }
}

// The receipt texts for the test's life.
class TReceiptLabel {
public:
    explicit TReceiptLabel(std::optional<std::string> label) : saved_(ReceiptTexts()) { ReceiptTexts().SystemLabel = label; }
    ~TReceiptLabel() { ReceiptTexts() = saved_; }
    TReceiptLabel(const TReceiptLabel&) = delete;
    TReceiptLabel& operator=(const TReceiptLabel&) = delete;

private:
    TReceiptTexts saved_;
};

// Six columns: column c has sign 1 on every match but match c, which holds X.
std::vector<uint8_t> SixColumns()
{
    std::vector<std::vector<uint16_t>> columns;
    for (int c = 0; c < 6; ++c) columns.push_back({uint16_t(0x1FFF & ~(1 << c)), uint16_t(1 << c), 0});
    return ColumnFileBytes(columns, 13);
}

// A column of Totocalcio at 100 lire for the test's life.
class TTotocalcioPrice {
public:
    TTotocalcioPrice() : saved_(SystemState().CostPerColumn[1]) { SystemState().CostPerColumn[1] = 100; }
    ~TTotocalcioPrice() { SystemState().CostPerColumn[1] = saved_; }
    TTotocalcioPrice(const TTotocalcioPrice&) = delete;
    TTotocalcioPrice& operator=(const TTotocalcioPrice&) = delete;

private:
    int16_t saved_;
};

class ExampleSlipDriverTest : public ::testing::Test {
protected:
    TScriptedPrint print;
    TTotocalcioPrice price;
    TBoundSlipDriver bound{"PrintSlipsHorizontalTotocalcio", &ExampleSlipDriver};
    TReceiptLabel label{std::string("SISTEMA")};
};

TEST_F(ExampleSlipDriverTest, BytesOfTheWholeFileAgainstTheGoldenDump)
{
    TDriverRun run(TGame::Totocalcio, 2);
    ASSERT_TRUE(run.Print(SixColumns()));
    const TDecodedPrint decoded = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    EXPECT_EQ(CompareWithGoldenDump(decoded, "example_totocalcio_six_columns"), "");
    EXPECT_TRUE(decoded.Unknown.empty());
    // two slips (the last two balanced: 4 and 2 columns) and the receipt page
    EXPECT_EQ(decoded.FormFeeds, 3);
    EXPECT_EQ(decoded.TextLines(2).front().second, "PROVA SISTEMA L. 600");
}

TEST_F(ExampleSlipDriverTest, MarksLandInTheCellsOfTheSlip)
{
    TDriverRun run(TGame::Totocalcio, 2);
    run.Settings.LeftOffset = "20";
    ASSERT_TRUE(run.Print(SixColumns()));
    const TDecodedPrint decoded = DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin);
    // the X of match 2 of column 2 of the first slip: row 2 below the top offset, its column's X cell
    const int64_t row2 = Units(135, 216) + Units(21, 216);
    const int64_t columnX = Units(20 + 12 * 1 + 4 * 1, 60);
    const auto glyphs = decoded.GlyphsAt(0, columnX, row2, 0);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].Char, 'X');
    // and its sign 1 cell of that row is empty
    EXPECT_TRUE(decoded.GlyphsAt(0, Units(20 + 12, 60), row2, 0).empty());
    // the second slip holds columns 5 and 6: 13 rows of two marks
    EXPECT_EQ(decoded.GlyphsOn(1).size(), 26u);
}

TEST_F(ExampleSlipDriverTest, ARangeReceiptsOnlyAndTheCalibrationPage)
{
    TDriverRun run(TGame::Totocalcio, 2);
    // slip 2 alone: no receipt page (the range is not the whole file)
    run.Settings.FirstSlip = "2";
    run.Settings.LastSlip = "2";
    ASSERT_TRUE(run.Print(SixColumns()));
    EXPECT_EQ(DecodePrinterStream(run.Bytes, TPrinterLanguage::EscP9Pin).FormFeeds, 1);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 200);

    // a batch of receipts: the set-up with the first receipt only, never a slip
    run.Settings.FirstSlip = "1";
    run.Settings.LastSlip = "";
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    ASSERT_TRUE(run.Print(SixColumns()));
    EXPECT_EQ(run.Text(), "\x1B@\x1B\x33\x15PROVA SISTEMA L. 600\r\n\x0C");
    EXPECT_FALSE(SlipPrint().FirstReceiptPending);
    ASSERT_TRUE(run.Print(SixColumns()));
    EXPECT_EQ(run.Text(), "PROVA SISTEMA L. 600\r\n\x0C");
    SlipPrint().ReceiptsOnly = false;

    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(SixColumns()));
    EXPECT_EQ(run.Text(), "\x1B@\x1B\x33\x15TARATURA\r\n\x0C");
}

TEST_F(ExampleSlipDriverTest, StopInTheProgressWindowEndsThePrint)
{
    TTestScreen screen;
    // a driver that sends each slip's number
    TBoundSlipDriver numbers("PrintSlipsVerticalTotocalcio", [](const TSlipDriverCall& call) {
        RunSlipLoop(ReadSlipDriverSettings(call.SettingsVariant), {}, [](int32_t n) {
            PrinterText().Digits(n);
            // Esc while the second slip prints
            if (n == 2) static_cast<TMemoryDriver*>(CurrentDriver())->PushKey(kbEsc);
        });
    });
    TDriverRun run(TGame::Totocalcio, 6);
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(run.Print(SixColumns()));
    EXPECT_EQ(run.Text(), "12");
    EXPECT_EQ(SlipPrint().PrintStopState, psStopped);
    // the window was on the desktop and is gone
    EXPECT_EQ(SlipPrint().PrintProgressView, nullptr);
    EXPECT_EQ(screen.driver.Find("Stampa in corso"), TPoint(-1, -1));
}

TEST_F(ExampleSlipDriverTest, APrinterThatFailsStopsTheRun)
{
    TDriverRun run(TGame::Totocalcio, 2);
    TColumnFileReader reader(TGame::Totocalcio);
    reader.Open(std::make_unique<TMemorySource>(SixColumns()));
    ASSERT_FALSE(reader.CheckColumnFileTrailer());
    SlipPrint() = TSlipPrintState();
    SlipPrint().SlipModel = 2;
    BeginSlipPrint(TGame::Totocalcio, reader, "PROVA", 1);
    TMemoryPrinterPorts ports;
    ports.failAfter[0] = 3;
    std::string error;
    PrinterText().Attach(PrinterPortOpener()(0, error));
    TSlipDriverSettings s;
    s.FirstSlip = 1;
    s.LastSlip = 6;
    int printed = 0;
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t) {
        ++printed;
        PrinterText().Send("XX");
    });
    EXPECT_FALSE(loop.Completed);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(SlipPrint().PrintStopState, psOutputFailed);
    EXPECT_FALSE(PrinterText().Finish(true));
    EXPECT_EQ(Cp437ToUtf8(PrinterText().Failure()), "Errore scrivendo sulla stampante LPT1: il disco è pieno.");
    EXPECT_EQ(ports.prints[0]->Text(), "XXX");
    SlipPrint() = TSlipPrintState();
}

}  // namespace
