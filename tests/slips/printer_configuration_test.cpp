// The printer configuration: which model suits which port, the texts turned into numbers, and the
// dialog run as the user runs it: a refused choice comes back to be mended and Cancel keeps the
// choice of before.
#include <gtest/gtest.h>

#include "slips/printer_configuration.h"
#include "tests/slips/print_test_support.h"
#include "tv/dialog.h"

namespace {

// Tests the choice of printers at three levels: the rule that matches a slip printer with its
// port, the dialog driven by queued keys, and the dialog's make-up for one game. The first test
// hands texts straight to CheckSlipPrinterPort, while the fixture's tests work on the shell's
// records through the memory screen and put them back at the end. This helper fills a whole dialog
// record, so that the cases vary just the slip printer's model and port. Its fixed LPT3 and LPT2
// are what the cases expect back as report port 2 and listing port 1.
TPrinterDialogRecord Texts(std::string_view model, std::string_view port)
{
    TPrinterDialogRecord r;
    r.Texts[pdSlipModel] = PaddedPrinterText(model);
    r.Texts[pdSlipPort] = PaddedPrinterText(port);
    r.Texts[pdReportKind] = PaddedPrinterText("Canon BJC-4000 a colori");
    r.Texts[pdReportPort] = PaddedPrinterText("Porta LPT3:");
    r.Texts[pdListingKind] = PaddedPrinterText("Generica in bianco e nero");
    r.Texts[pdListingPort] = PaddedPrinterText("Porta LPT2:");
    return r;
}

TEST(PrinterConfiguration, TheSlipPrinterMustSuitItsPort)
{
    struct Case {
        TGame game;
        std::string_view model, port;
        bool suits;
        int slipModel, slipPort;
    };
    // A model's number counts within its game's own list: "Velox II/III" is 12 for Totocalcio, 10
    // for Totip and 3 for Lotto. Port numbers start from zero and go on from the LPT ports to the
    // COM ones, so LPT1 is 0 and COM1 is 3.
    const Case cases[] = {
        {TGame::Totocalcio, "Velox II/III", "Porta LPT2:", false, 12, 1},
        {TGame::Totocalcio, "Velox II/III", "Porta COM2:", true, 12, 4},
        {TGame::Totocalcio, "Epson LQ/SQ in Orizzontale", "Porta LPT3:", true, 3, 2},
        {TGame::Totip, "Sprint 900", "Porta COM1:", false, 11, 3},
        {TGame::Totip, "Velox II/III", "Porta COM3:", true, 10, 5},
        {TGame::Lotto, "Velox II/III", "Porta COM3:", true, 3, 5},
        {TGame::Lotto, "HP DeskJet e LaserJet Orizzo.", "Porta LPT1:", true, 6, 0},
        {TGame::Enalotto, "Canon BJ/BJC in Verticale", "Porta LPT1:", true, 1, 0},
    };
    for (const Case& c : cases) {
        TGamePrinterRecord printer;
        EXPECT_EQ(CheckSlipPrinterPort(c.game, Texts(c.model, c.port), printer), c.suits) << c.model << " " << c.port;
        // The numbers are filled in even when the pair is refused: the first case expects 12 and 1
        // together with false. A caller must look at the result before it keeps the record.
        EXPECT_EQ(printer.SlipModel, c.slipModel) << c.model;
        EXPECT_EQ(printer.SlipPort, c.slipPort) << c.port;
        EXPECT_EQ(printer.ReportPort, 2);
        EXPECT_EQ(printer.ListingPort, 1);
    }
    // texts that name nothing leave the numbers as they were; a report on a COM port is no port
    TGamePrinterRecord printer{1, 2, 7, 0};
    TPrinterDialogRecord odd = Texts("Stampante che non c'è", "Porta LPT9:");
    // COM1 is number 3 for a slip printer, but the report port must keep its starting 1.
    odd.Texts[pdReportPort] = PaddedPrinterText("Porta COM1:");
    EXPECT_TRUE(CheckSlipPrinterPort(TGame::Totocalcio, odd, printer));
    EXPECT_EQ(printer.SlipModel, 7);
    EXPECT_EQ(printer.SlipPort, 0);
    EXPECT_EQ(printer.ReportPort, 1);
}

// The members print and screen are built before SetUp and destroyed after TearDown, so the
// scripted boxes and the memory screen are in place while the shell's records are swapped and
// restored.
class PrinterConfigurationDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's printer records are read just below, so the tables have to be built first.
        if (!RunRecordsBuilt()) BuildGameTables();
        savedGame = Shell().CurrentGame;
        Shell().CurrentGame = TGame::Totocalcio;
        savedPrinter = GamePrinter(TGame::Totocalcio);
        savedTexts = PrinterDialogData(TGame::Totocalcio);
        // A known choice to start from: report on LPT1, listing on LPT2, slip model 2 on LPT1. The
        // stored texts are emptied, so a text found there later was put there by the dialog.
        SetGamePrinter(TGame::Totocalcio, {0, 1, 2, 0});
        SetPrinterDialogData(TGame::Totocalcio, {});
    }
    void TearDown() override
    {
        SetGamePrinter(TGame::Totocalcio, savedPrinter);
        SetPrinterDialogData(TGame::Totocalcio, savedTexts);
        Shell().CurrentGame = savedGame;
    }
    TGame savedGame = TGame::None;
    TGamePrinterRecord savedPrinter;
    TPrinterDialogRecord savedTexts;
    TScriptedPrint print;
    TPrintDialogScreen screen;
};

TEST_F(PrinterConfigurationDialog, ARefusedChoiceComesBackAndCancelKeepsTheOldOne)
{
    // the dialog opens on the names of the choice in use
    const TPrinterDialogRecord shown = PrinterDialogTextsOf(TGame::Totocalcio);
    EXPECT_EQ(shown.Texts[pdSlipModel], PaddedPrinterText("Epson LX/FX in Orizzontale"));
    EXPECT_EQ(shown.Texts[pdListingPort], PaddedPrinterText("Porta LPT2:"));
    // the Velox typed over the model, left on LPT1: refused, the dialog comes back, Esc
    print.Answer({cmOK});
    screen.Type("Velox II/III");
    // Enter confirms the refused pair; the Esc left in the queue meets the dialog when it comes
    // back.
    screen.Keys({kbEnter, kbEsc});
    ConfigurePrinters();
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Attenzione , la stampante delle schedine è incompatibile con la porta scelta !"});
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    EXPECT_EQ(GamePrinter(TGame::Totocalcio).SlipModel, 2);
    // Still empty: the refused attempt left neither numbers nor texts behind.
    EXPECT_EQ(PrinterDialogData(TGame::Totocalcio).Texts[pdSlipModel], "");
}

TEST_F(PrinterConfigurationDialog, AnAcceptedChoiceIsKeptAsTextsAndNumbers)
{
    // the Velox on COM2: Down goes from the model to its port
    screen.Type("Velox II/III");
    screen.Keys({kbDown});
    screen.Type("Porta COM2:");
    screen.Keys({kbEnter});
    ConfigurePrinters();
    EXPECT_TRUE(print.boxes.empty()) << print.LastText() << screen.screen.driver.Text();
    const TGamePrinterRecord printer = GamePrinter(TGame::Totocalcio);
    EXPECT_EQ(printer.SlipModel, 12);
    EXPECT_EQ(printer.SlipPort, 4);
    EXPECT_EQ(printer.ListingPort, 1);
    const TPrinterDialogRecord texts = PrinterDialogData(TGame::Totocalcio);
    // A typed text is stored as typed, while a field that was not touched keeps the padded form it
    // was shown with, as the report kind does below.
    EXPECT_EQ(texts.Texts[pdSlipModel], "Velox II/III");
    EXPECT_EQ(texts.Texts[pdSlipPort], "Porta COM2:");
    EXPECT_EQ(texts.Texts[pdReportKind], PaddedPrinterText("Generica in bianco e nero"));
}

TEST_F(PrinterConfigurationDialog, TheDialogHoldsTheListsOfTheGame)
{
    std::unique_ptr<TDialog> d = BuildConfigurePrintersDialog(TGame::Lotto);
    EXPECT_EQ(d->DataSize(), PrinterDialogRecordSize);
    EXPECT_EQ(d->Title, "Configura Stampe");
    EXPECT_EQ(d->Size, TPoint(49, 16));
    // the drop-down of the model opens on the Lotto's models in their order
    screen.Keys({kbPgDn});
    std::string list;
    // Replaces the screen's own idle handler. The first idle moment finds the list open: its text
    // is copied before Esc closes it. The handler then swaps itself for one that sends Esc again,
    // which closes the dialog and lets ExecView return.
    screen.screen.driver.onIdle = [&] {
        list = screen.screen.driver.Text();
        screen.screen.driver.PushKey(kbEsc);
        screen.screen.driver.onIdle = [&] { screen.screen.driver.PushKey(kbEsc); };
    };
    TProgram::Desktop->ExecView(d.get());
    const size_t canon = list.find("Canon BJ/BJC in Verticale"), generic = list.find("Generica in Orizzontale");
    ASSERT_NE(canon, std::string::npos) << list;
    ASSERT_NE(generic, std::string::npos) << list;
    EXPECT_LT(canon, generic);
    EXPECT_NE(list.find("HP DeskJet e LaserJet Orizzo."), std::string::npos);
}

}  // namespace
