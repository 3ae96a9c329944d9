// The slip print command run as the user runs it, its dialogs answered with keys: a file printed
// directly on a port and through the spooler, the dialog's refusal of a slip of no columns, the range
// that follows the columns per slip, the model without a driver, a printer that fails, the Enalotto
// slip form and the Totip Corsa+ refused or cancelled, the Lotto wheels, the batch of receipts, and
// the files that cannot be printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/game_settings.h"
#include "core/system_state.h"
#include "slips/lotto_stakes.h"
#include "slips/print_spooler.h"
#include "slips/receipt_texts.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_files.h"
#include "slips/slip_printing.h"
#include "slips/spool_files.h"
#include "tests/slips/print_test_support.h"
#include "tests/support/column_files.h"

namespace {

// Each slip as "S<number>/<columns> ", the receipt as "R<cost>", the calibration page "TARATURA".
void RecordingDriver(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (s.PrintMode == 0) {
        PrinterText().Send("TARATURA");
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [](int32_t n) {
        PrinterText().Send("S" + std::to_string(n) + "/" + std::to_string(SlipPrint().SlipColumnCount) + " ");
    });
    if (loop.Completed && loop.ReceiptWanted) {
        PrinterText().Send("R");
        PrinterText().Digits(SlipPrint().ReceiptCost);
    }
}

// A driver that asks first and sends nothing when told No.
void AskingDriver(const TSlipDriverCall&)
{
    if (PrintAskYes("Carta inserita ?")) PrinterText().Send("SI");
}

std::vector<uint8_t> SignFile(int columns, uint16_t rows = 13)
{
    std::vector<std::vector<uint16_t>> records;
    for (int c = 0; c < columns; ++c) records.push_back({uint16_t(1 << (c % rows)), 0, uint16_t(0x1FFF & ~(1 << (c % rows)))});
    return ColumnFileBytes(records, rows);
}

// The keys of the print dialog that print the slips: to the cluster through its label's letter, its
// second button, OK.
const std::initializer_list<uint16_t> kPrintSlips = {kbAltP, kbDown, kbEnter};

class SlipPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        home = testing::TempDir() + "velmar-slip-print-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(home);
        savedGame = Shell().CurrentGame;
        savedHome = Shell().ProgramDir;
        savedCosts = SystemState().CostPerColumn;
        savedSpooler = RunRecords().SpoolerSettings;
        savedFiles = SlipPrintFiles().EnterColumnsDir.Filling();
        Shell().ProgramDir = home;
        SystemState().CostPerColumn[size_t(TGame::Totocalcio)] = 100;
        SystemState().CostPerColumn[size_t(TGame::Enalotto)] = 100;
        SpoolerOff();
        for (TGame g : AllGames) {
            savedPrinters[size_t(g)] = GamePrinter(g);
            for (int m = 0; m < SlipSettingsModels; ++m) savedSettings[size_t(g)][size_t(m)] = SlipPrintSettingsBytes(GameNumber(g), m);
        }
        savedForm6 = SlipPrintSettingsBytes(EnalottoForm6Variant, 2);
        TSlipPrintFiles& files = SlipPrintFiles();
        files.EnterColumnsDir = [this](const std::string&) { return home; };
        files.LeaveColumnsDir = [] {};
        files.ChooseColumnFile = [this](const std::string&, const std::string& mask, std::string& path) {
            masks.push_back(mask);
            if (chosen.empty()) return false;
            path = home + chosen.front();
            chosen.erase(chosen.begin());
            return true;
        };
        files.ReadPlusRacesTotip = [this](const std::string&, TPlusRaceSelection& selection) {
            selection.RaceMask = 0x000F;
            return plusRacesUsable;
        };
        Use(TGame::Totocalcio, 2, 0);
    }
    void TearDown() override
    {
        PrintSpooler().Clear();
        RemoveOwnSpoolFiles();
        for (TGame g : AllGames) {
            SetGamePrinter(g, savedPrinters[size_t(g)]);
            for (int m = 0; m < SlipSettingsModels; ++m) SlipPrintSettingsBytes(GameNumber(g), m) = savedSettings[size_t(g)][size_t(m)];
        }
        SlipPrintSettingsBytes(EnalottoForm6Variant, 2) = savedForm6;
        TSlipPrintFiles& files = SlipPrintFiles();
        files.EnterColumnsDir = savedFiles;
        files.LeaveColumnsDir.Clear();
        files.ChooseColumnFile.Clear();
        files.ReadPlusRacesTotip.Clear();
        RunRecords().SpoolerSettings = savedSpooler;
        SystemState().CostPerColumn = savedCosts;
        Shell().CurrentGame = savedGame;
        Shell().ProgramDir = savedHome;
        SlipPrint() = TSlipPrintState();
        std::filesystem::remove_all(home);
    }
    void Use(TGame game, int model, int port)
    {
        Shell().CurrentGame = game;
        TGamePrinterRecord printer = GamePrinter(game);
        printer.SlipModel = uint16_t(model);
        printer.SlipPort = uint16_t(port);
        SetGamePrinter(game, printer);
    }
    void SpoolerOff() { RunRecords().SpoolerSettings = {2, 0, 1, '0', 0, 0}; }
    void SpoolerOn() { RunRecords().SpoolerSettings = {0, 0, 1, '0', 0, 0}; }
    std::string File(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        WriteBytes(home + name, bytes);
        return name;
    }
    TSlipPrintSettingsRecord Settings(TGame game, int model) const
    {
        return TSlipPrintSettingsRecord::Decode(SlipPrintSettingsBytes(GameNumber(game), model));
    }

    std::string home, savedHome;
    TGame savedGame = TGame::None;
    std::array<int16_t, 7> savedCosts{};
    OpaqueRecord<6> savedSpooler{};
    std::array<TGamePrinterRecord, 7> savedPrinters{};
    std::array<std::array<TSlipPrintSettingsBytes, SlipSettingsModels>, 7> savedSettings{};
    TSlipPrintSettingsBytes savedForm6{};
    THook<std::string(const std::string&)>::Routine savedFiles;
    std::vector<std::string> chosen, masks;
    bool plusRacesUsable = true;
    TScriptedPrint print;
    TMemoryPrinterPorts ports;
    TPrintDialogScreen screen;
    TBoundSlipDriver totocalcio{"PrintSlipsHorizontalTotocalcio", &RecordingDriver};
};

TEST_F(SlipPrintingTest, AFileChosenPrintsItsSlipsDirectlyAndTheDialogComesBack)
{
    chosen = {File("PROVA.SCH", SignFile(11))};
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "*.SCH", false, 10);
    EXPECT_EQ(masks, (std::vector<std::string>{"*.SCH", "*.SCH"}));
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Port, 0);
    EXPECT_TRUE(ports.prints[0]->Kept);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/5 S2/4 S3/2 R1100");
    // the record keeps what the dialog held, back on the calibration page
    const TSlipPrintSettingsRecord r = Settings(TGame::Totocalcio, 2);
    EXPECT_EQ(r.LastSlip, "3");
    EXPECT_EQ(r.ColumnsPerSlip, "5");
    EXPECT_EQ(r.LeftOffset, "10");
    EXPECT_EQ(r.TopOffset, "135");
    EXPECT_EQ(r.RowPitch, "21");
    EXPECT_EQ(r.PrintMode, 0);
    EXPECT_TRUE(print.boxes.empty()) << print.LastText();
    // the dialog came back after the pass (and was cancelled)
    EXPECT_EQ(screen.cancelled, 1);
}

TEST_F(SlipPrintingTest, WithTheSpoolerOnTheSlipsGoToASpoolJob)
{
    SpoolerOn();
    Use(TGame::Totocalcio, 2, 1);
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", File("SPOOL1.SCH", SignFile(4)), true, 0);
    EXPECT_TRUE(ports.prints.empty());
    ASSERT_EQ(PrintSpooler().JobCount(), 1);
    const TSpoolJob job = PrintSpooler().Jobs()[0];
    EXPECT_EQ(job.Title, "SPOOL1");
    EXPECT_EQ(job.Port, 1);
    EXPECT_EQ(job.Kind, 2);
    EXPECT_EQ(job.FileName.substr(0, home.size() + 6), home + "SPOOL/");
    EXPECT_EQ(job.FileName.substr(job.FileName.size() - 4), ".@@1");
    EXPECT_EQ(ReadText(job.FileName), "S1/4 R400");

    // the Mael 301 prints directly even so
    TBoundSlipDriver mael("PrintSlipsMael301Totocalcio", &RecordingDriver);
    Use(TGame::Totocalcio, 11, 2);
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "SPOOL1.SCH", true, 0);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Port, 2);
    EXPECT_EQ(PrintSpooler().JobCount(), 1);
}

// A model without its driver says so before the print dialog, which does not open, and opens and
// queues nothing.
TEST_F(SlipPrintingTest, AModelWithoutItsDriverOpensNothingAndQueuesNothing)
{
    SpoolerOn();
    TBoundSlipDriver none("PrintSlipsVerticalTotocalcio", nullptr);
    Use(TGame::Totocalcio, 6, 0);
    print.Answer({cmOK});
    PrintSlipsFromColumnFile("", File("A.SCH", SignFile(3)), true, 0);
    EXPECT_EQ(screen.cancelled, 0);
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Driver di stampa non disponibile"});
    EXPECT_EQ(print.boxes[0].Options, mfWarning | mfOKButton);
    EXPECT_TRUE(ports.prints.empty());
    EXPECT_EQ(PrintSpooler().JobCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(home + "SPOOL") && !std::filesystem::is_empty(home + "SPOOL"));
}

TEST_F(SlipPrintingTest, ASlipOfNoColumnsIsRefusedAndTheRangeFollowsTheColumnsPerSlip)
{
    File("DIECI.SCH", SignFile(10));
    // "0" columns a slip: said, and the dialog comes back on the field with it; Esc
    print.Answer({cmOK});
    screen.Keys({kbTab, kbTab});
    screen.Type("0");
    screen.Keys({kbEnter, kbEsc});
    PrintSlipsFromColumnFile("", "DIECI.SCH", true, 0);
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Le colonne per schedina vanno da 1 a 9."});
    EXPECT_TRUE(ports.prints.empty());
    EXPECT_EQ(Settings(TGame::Totocalcio, 2).ColumnsPerSlip, "0");
    // what is typed after the refusal mends the field
    print.Answer({cmOK});
    screen.Keys({kbTab, kbTab});
    screen.Type("0");
    screen.Keys({kbEnter});
    screen.Type("4");
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "DIECI.SCH", true, 0);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/4 S2/4 S3/2 R1000");
    ports.prints.clear();

    // 3 a slip with the range at "all" (1..2): the range becomes 1..4
    screen.Keys({kbTab, kbTab});
    screen.Type("3");
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "DIECI.SCH", true, 0);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/3 S2/3 S3/2 S4/2 R1000");
    EXPECT_EQ(Settings(TGame::Totocalcio, 2).LastSlip, "4");

    // a last slip typed by the user stays what was typed
    screen.Keys({kbTab});
    screen.Type("1");
    screen.Keys({kbTab});
    screen.Type("5");
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "DIECI.SCH", true, 0);
    ASSERT_EQ(ports.prints.size(), 2u);
    EXPECT_EQ(ports.prints[1]->Text(), "S1/5 ");
}

TEST_F(SlipPrintingTest, TheDialogRefusesWhatTheModelsPrinterCannotTake)
{
    TBoundSlipDriver sprint("PrintSlipsSprint900Totocalcio", &RecordingDriver);
    Use(TGame::Totocalcio, 13, 0);
    File("DIECI.SCH", SignFile(10));
    // the Sprint 900 moves back by the left offset less 45: "10" is refused and the dialog comes back
    // on that field; "60" is taken, five columns a slip are not (it prints four): back on the columns
    print.Answer({cmOK, cmOK});
    screen.Keys(kPrintSlips);
    screen.Type("60");
    screen.Keys({kbEnter});
    screen.Type("4");
    screen.Keys({kbEnter});
    PrintSlipsFromColumnFile("", "DIECI.SCH", true, 0);
    EXPECT_EQ(print.Texts(), (std::vector<std::string>{"Con la stampante Sprint 900 lo spostamento a sinistra va da 45 a 255.",
                                                       "La stampante Sprint 900 stampa al più 4 colonne per schedina."}));
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/4 S2/4 S3/2 R1000");
    const TSlipPrintSettingsRecord r = Settings(TGame::Totocalcio, 13);
    EXPECT_EQ(r.LeftOffset, "60");
    EXPECT_EQ(r.ColumnsPerSlip, "4");
}

TEST_F(SlipPrintingTest, APrinterThatFailsIsToldAndEndsThePrint)
{
    ports.failAfter[0] = 6;
    print.Answer({cmOK});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", File("A.SCH", SignFile(12)), true, 0);
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Errore scrivendo sulla stampante LPT1: il disco è pieno."});
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_FALSE(ports.prints[0]->Kept);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/5 S");
    // no dialog came back after the failure
    EXPECT_EQ(screen.cancelled, 0);

    // a port that cannot be opened is told the same way
    ports.refuse[0] = "Non posso aprire la stampante LPT1 (/dev/usb/lp0): non esiste.";
    print.Answer({cmOK});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "A.SCH", true, 0);
    EXPECT_EQ(print.LastText(), ports.refuse[0]);
}

TEST_F(SlipPrintingTest, NothingSentLeavesNoPrintBehind)
{
    TBoundSlipDriver asking("PrintSlipsHorizontalTotocalcio", &AskingDriver);
    SpoolerOn();
    print.Answer({cmNo});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", File("A.SCH", SignFile(2)), true, 0);
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Carta inserita ?"});
    EXPECT_EQ(PrintSpooler().JobCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(home + "SPOOL"));
}

TEST_F(SlipPrintingTest, ATwoGroupEnalottoSlipIsTakenOnlyByAPrinterThatMarksItsBoxes)
{
    TBoundSlipDriver standard("PrintSlipsHorizontalEnalotto", &RecordingDriver);
    // across the slip: type 2 (Up four times from form 6) is said and the form asked again; type 0
    // (Up twice more) prints
    Use(TGame::Enalotto, 2, 0);
    File("E.SCH", ColumnFileBytes({{0x3F, 0, 0, 0, 0, 0}, {0x7E, 0, 0, 0, 0, 0}}, 6));
    print.Answer({cmOK});
    screen.Keys({kbUp, kbUp, kbUp, kbUp, kbEnter, kbUp, kbUp, kbEnter});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "E.SCH", true, 10);
    ASSERT_EQ(print.Texts().size(), 1u);
    EXPECT_EQ(print.Texts()[0], "La stampante scelta non segna le caselle delle schedine a due gruppi (tipi da 1 a 5): "
                                "stampa la schedina normale o il modulo 6, oppure scegli in Configura Stampe una "
                                "stampante in verticale.");
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/2 R200");
    // lengthwise the same type is taken at once
    TBoundSlipDriver lengthwise("PrintSlipsVerticalEnalotto", &RecordingDriver);
    Use(TGame::Enalotto, 6, 0);
    screen.Keys({kbUp, kbUp, kbUp, kbUp, kbEnter});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "E.SCH", true, 10);
    EXPECT_EQ(print.Texts().size(), 1u);
    ASSERT_EQ(ports.prints.size(), 2u);
    EXPECT_EQ(SlipPrint().SlipType, 2);
    // a model without a driver for either form says so before the form is asked
    Use(TGame::Enalotto, 0, 0);
    print.Answer({cmOK});
    const int cancelled = screen.cancelled;
    PrintSlipsFromColumnFile("", "E.SCH", true, 10);
    EXPECT_EQ(screen.cancelled, cancelled);
    EXPECT_EQ(print.LastText(), "Driver di stampa non disponibile");
    EXPECT_EQ(print.Texts().size(), 2u);
    EXPECT_EQ(ports.prints.size(), 2u);
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(SlipPrintingTest, TheEnalottoFormAndTheTotipCorsaPiu)
{
    TBoundSlipDriver form6("PrintSlipsHorizontalForm6Enalotto", &RecordingDriver);
    TBoundSlipDriver totip("PrintSlipsHorizontalTotip", &RecordingDriver);
    // Enalotto: the slip form asked; Esc there prints nothing and shows no print dialog
    Use(TGame::Enalotto, 2, 0);
    File("E.SCH", ColumnFileBytes({{0x3F, 0, 0, 0, 0, 0}, {0x7E, 0, 0, 0, 0, 0}}, 6));
    screen.Keys({kbEsc});
    PrintSlipsFromColumnFile("", "E.SCH", true, 10);
    EXPECT_EQ(screen.cancelled, 0);
    EXPECT_TRUE(ports.prints.empty());
    // form 6 (the dialog's preset) prints on the form-6 settings
    screen.Keys({kbEnter});
    screen.Keys(kPrintSlips);
    PrintSlipsFromColumnFile("", "E.SCH", true, 10);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "S1/2 R200");
    EXPECT_EQ(TSlipPrintSettingsRecord::Decode(SlipPrintSettingsBytes(EnalottoForm6Variant, 2)).LastSlip, "1");

    // Totip without a usable Corsa+ of its own: the Corsa+ dialog; Esc skips the pass, the print
    // dialog comes back
    Use(TGame::Totip, 2, 0);
    plusRacesUsable = false;
    File("T.SCH", SignFile(3, 12));
    screen.Keys(kPrintSlips);
    screen.Keys({kbEsc});
    PrintSlipsFromColumnFile("", "T.SCH", true, 0);
    EXPECT_EQ(ports.prints.size(), 1u);
    // four races offered (the system's), five to play: said, and nothing printed
    print.Answer({cmOK});
    screen.Keys(kPrintSlips);
    screen.Keys({kbTab});
    screen.Type("5");
    screen.Keys({kbEnter, kbEsc});
    PrintSlipsFromColumnFile("", "T.SCH", true, 0);
    EXPECT_EQ(print.LastText(), "Non posso stampare la Corsa+: le corse giocate sono più di quelle scelte.");
    EXPECT_EQ(ports.prints.size(), 1u);
    // three of them: printed, each slip at three times its price
    screen.Keys(kPrintSlips);
    screen.Keys({kbTab});
    screen.Type("3");
    screen.Keys({kbEnter});
    SystemState().CostPerColumn[size_t(TGame::Totip)] = 10;
    PrintSlipsFromColumnFile("", "T.SCH", true, 0);
    ASSERT_EQ(ports.prints.size(), 2u);
    EXPECT_EQ(ports.prints[1]->Text(), "S1/3 R90");
    EXPECT_EQ(SlipPrint().PlusRace.RaceMask, 0x000F);
    EXPECT_EQ(SignForecastTables().PlusRaceCount, 3);
}

TEST_F(SlipPrintingTest, ALottoFileOnSeveralWheelsIsWarnedAbout)
{
    TBoundSlipDriver coupons("PrintCouponsGenericHorizontalLotto", &RecordingDriver);
    Use(TGame::Lotto, 1, 0);
    print.Answer({cmOK});
    screen.Keys({kbEsc});
    PrintSlipsFromColumnFile("", File("L.SCH", ColumnFileBytes({{0x001F, 0, 0, 0, 0, 0}}, 0x0001 | 0x0002 | 0x0400)), true, 0);
    EXPECT_EQ(print.Texts(),
              std::vector<std::string>{"A causa delle più ruote scelte il costo reale del sistema giocato é 3 volte quello delle schedine !"});
    EXPECT_EQ(print.boxes[0].Options, mfWarning | mfOKButton);
    EXPECT_EQ(LottoWheelsCostWarning(0x0080), "");
}

TEST_F(SlipPrintingTest, LottoCouponsPrintOneColumnEachFromTheCommand)
{
    const std::string savedDir = GameSettings(TGame::Lotto).SystemsDir.Text();
    const TLottoStakes savedStakes = LottoStakes();
    GameSettings(TGame::Lotto).SystemsDir.Assign(home);
    // 1000 lire on the total and on estratto, as the stakes dialog will offer them
    LottoStakes() = TLottoStakes();
    LottoStakes().StakeBoxes = {0x0001, 0x0040, 0, 0, 0, 0};
    Use(TGame::Lotto, 6, 0);
    SlipPrintSettingsBytes(GameNumber(TGame::Lotto), 6) = TSlipPrintSettingsRecord().Encode();
    // the print dialog offers one column a slip: OK prints, Enter confirms the stakes
    screen.Keys(kPrintSlips);
    screen.Keys({kbEnter});
    PrintSlipsFromColumnFile("", File("L.SCH", ColumnFileBytes({{0x0001, 0, 0, 0, 0, 0}, {0x0002, 0, 0, 0, 0, 0}, {0x0004, 0, 0, 0, 0, 0}}, 0x0001)),
                             true, 0);
    EXPECT_TRUE(print.boxes.empty()) << print.LastText();
    EXPECT_EQ(Settings(TGame::Lotto, 6).ColumnsPerSlip, "1");
    ASSERT_EQ(ports.prints.size(), 1u);
    const std::string t = ports.prints[0]->Text();
    for (const char* heading : {"L/1/1000", "L/2/1000", "L/3/1000"}) EXPECT_NE(t.find(heading), std::string::npos) << heading;
    EXPECT_EQ(std::count(t.begin(), t.end(), '\x0C'), 3);
    // the stakes went to the current Lotto system's stakes file
    EXPECT_EQ(StakesFilePath().substr(0, home.size()), home);
    EXPECT_TRUE(std::filesystem::exists(StakesFilePath()));
    GameSettings(TGame::Lotto).SystemsDir.Assign(savedDir);
    LottoStakes() = savedStakes;
}

TEST_F(SlipPrintingTest, ABatchOfReceiptsPrintsOnePassWithoutTheDialog)
{
    TReceiptTexts saved = ReceiptTexts();
    ReceiptTexts().SystemLabel = "RIDOTTO";
    SlipPrint().ReceiptsOnly = true;
    SlipPrint().FirstReceiptPending = true;
    // a record of 0 columns a slip is read as 5 here, where no dialog can mend it
    TSlipPrintSettingsRecord r;
    r.ColumnsPerSlip = "0";
    SlipPrintSettingsBytes(1, 2) = r.Encode();
    PrintSlipsFromColumnFile("", File("R.SCH", SignFile(7)), true, 0);
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), "R700");
    EXPECT_EQ(Settings(TGame::Totocalcio, 2).PrintMode, 0);
    EXPECT_EQ(*ReceiptTexts().SystemLabel, "RIDOTTO");
    EXPECT_EQ(screen.cancelled, 0);
    ReceiptTexts() = saved;
}

TEST_F(SlipPrintingTest, FilesThatCannotBePrintedAreTold)
{
    print.Answer({cmOK, cmOK});
    chosen = {"NESSUNO.SCH", File("TOTIP.SCH", SignFile(2, 12))};
    PrintSlipsFromColumnFile("", "*.SCH", false, 10);
    EXPECT_EQ(print.Texts(), (std::vector<std::string>{"Non posso caricare il file scelto.",
                                                       "Il file presenta un numero di risultati non corretto !"}));
    EXPECT_TRUE(ports.prints.empty());
}

}  // namespace
