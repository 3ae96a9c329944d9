// The listing command: the file chosen or given, "DgStampaTabulato" with its checks, the copies
// straight on the listing port or as one spool file queued once a copy, the report first, and a
// printer that fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_settings.h"
#include "expand/expansion_settings.h"
#include "reports/column_listing.h"
#include "slips/print_spooler.h"
#include "slips/slip_print_settings.h"
#include "slips/spool_files.h"
#include "slips/spooler.h"
#include "systems/column_file_choice.h"
#include "tests/reports/listing_test_support.h"
#include "tests/slips/print_test_support.h"

using namespace listing_tests;

namespace {

class ColumnListingCommand : public TListingTest {
protected:
    void SetUp() override
    {
        TListingTest::SetUp();
        // The process id in the path keeps test processes running at the same time out of each
        // other's directories, which TearDown deletes whole.
        home = testing::TempDir() + "velmar-listing-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(home + "COLONNE");
        std::filesystem::create_directories(home + "SISTEMI");
        savedHome = Shell().ProgramDir;
        Shell().ProgramDir = home;
        savedSpooler = RunRecords().SpoolerSettings;
        savedPrinter = GamePrinter(TGame::Totocalcio);
        savedChooser = ColumnFileChooser();
        savedShares = ExpansionSettings(TGame::Totocalcio).ShareCount.Get();
        Shell().CurrentGame = TGame::Totocalcio;
        GameSettings(TGame::Totocalcio).SystemsDir.Assign("SISTEMI");
        TGamePrinterRecord printer = savedPrinter;
        // Report and listing get different ports so that a test can tell from the port number
        // alone which of the two was printed. The numbers count from zero: port 1 is named LPT2 in
        // the messages.
        printer.ReportPort = 2;
        printer.ListingPort = 1;
        SetGamePrinter(TGame::Totocalcio, printer);
        Shares("1");
        // Each call records its mask, then takes the next name off the list. An empty list answers
        // as a cancelled chooser, which is what ends a command that keeps asking for another file.
        // The lambda holds the fixture's address, so it must be taken out again before the fixture
        // goes away.
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            masks.push_back(request.Mask);
            if (chosen.empty()) return false;
            fullName = request.Dir + chosen.front();
            chosen.erase(chosen.begin());
            return true;
        };
        // The hooks lead to the real print queue, so the tests with the spooler on can look at the
        // jobs and files the command really made.
        Spooler().SpoolerAddJob = [](const std::string& file, const std::string& title, uint8_t port, uint8_t kind) {
            PrintSpooler().AddJob(file, title, port, kind);
        };
        Spooler().SpoolerJobCount = [] { return PrintSpooler().JobCount(); };
        SpoolerOff();
    }
    void TearDown() override
    {
        // The queue is emptied before its files are removed, so no job is left naming a deleted
        // file, and the next test counts its jobs from zero.
        PrintSpooler().Clear();
        RemoveOwnSpoolFiles();
        Spooler().SpoolerAddJob = nullptr;
        Spooler().SpoolerJobCount = nullptr;
        ColumnFileChooser() = savedChooser;
        Shares(savedShares);
        SetGamePrinter(TGame::Totocalcio, savedPrinter);
        RunRecords().SpoolerSettings = savedSpooler;
        Shell().ProgramDir = savedHome;
        std::filesystem::remove_all(home);
        TListingTest::TearDown();
    }
    // The shares of the expansion settings, which the copies start from.
    static void Shares(const std::string& text)
    {
        // Reads the whole record, changes the share count alone and stores it back, so the other
        // expansion settings keep their values. SetUp and TearDown both go through here.
        TExpansionSettingsRecord r = ExpansionSettings(TGame::Totocalcio);
        r.ShareCount.Set(text);
        StoreExpansionSettings(TGame::Totocalcio, r);
    }
    // Differs from SpoolerOn in the first byte alone: 2 sends the copies straight to the port, 0
    // sends them through the queue.
    void SpoolerOff() { RunRecords().SpoolerSettings = {2, 0, 1, '0', 0, 0}; }
    void SpoolerOn() { RunRecords().SpoolerSettings = {0, 0, 1, '0', 0, 0}; }
    // Ten Totocalcio columns (three slips), each its own.
    std::vector<uint8_t> TenColumns() const
    {
        std::vector<std::vector<uint16_t>> records;
        for (int k = 1; k <= 10; ++k) {
            std::string signs;
            for (int r = 1; r <= 13; ++r) signs += "1X2"[(k + r) % 3];
            records.push_back(SignRecord(signs));
        }
        return ColumnFileBytes(records, FileFlags(TGame::Totocalcio));
    }
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Returns the bare name, not the path, so that a call can stand directly in the list of
        // chosen files; the chooser puts the directory in front.
        WriteBytes(home + "COLONNE/" + name, bytes);
        return name;
    }
    // The listing of the menus on the columns directory.
    void ListChosen(bool compact = false) { PrintColumnListing(home + "COLONNE/", "*.SCH", true, compact, false); }
    // One copy as the layout prints it.
    std::string OneCopy(const std::vector<uint8_t>& file, int32_t first = 1, int32_t last = 0, bool reportFirst = false)
    {
        // The expected text comes from the layout itself, so these tests check the command around
        // it and not the look of a slip. A last slip of 0 stands for the whole file.
        TListingState s;
        s.FirstSlip = first;
        s.LastSlip = last;
        s.ReportFirst = reportFirst;
        return List(TGame::Totocalcio, false, file, s);
    }
    // Types text into the dialog's field that has the focus, over what it shows.
    void Field(const std::string& text)
    {
        // Goes to the end and deletes backwards eight times, enough for the short numbers used
        // here. The keys are only queued, so this is called before the command runs, in the order
        // in which the dialog will read them.
        screen.Keys({kbEnd});
        for (int i = 0; i < 8; ++i) screen.Keys({kbBack});
        screen.Type(text);
    }

    std::string home, savedHome, savedShares;
    OpaqueRecord<6> savedSpooler{};
    TGamePrinterRecord savedPrinter{};
    TColumnFileChooser savedChooser;
    std::vector<std::string> chosen, masks;
    TScriptedPrint print;
    TMemoryPrinterPorts ports;
    TPrintDialogScreen screen;
};

TEST_F(ColumnListingCommand, TheAnswersAreCheckedInTheirOrderWithTheirMessages)
{
    // The three answers are strings because that is how the dialog holds them, so an empty field
    // can be tested like a wrong number. An empty Problem means the answers are accepted.
    struct TCase {
        std::string Copies, First, Last, Problem;
    };
    // The slip count is 3 throughout. Copies are checked first, then the first slip, then the
    // last, and one problem is told at a time: "0", "0", "0" complains of the copies alone. The
    // last slip has the typed first slip as its lower bound, so first 2 and last 4 gives "da 2 a
    // 3".
    const std::vector<TCase> cases = {
        {"1", "1", "3", ""},
        {"255", "3", "3", ""},
        {"0", "1", "3", "Numero di copie non valido: scrivi un numero da 1 a 255."},
        {"256", "1", "3", "Numero di copie non valido: scrivi un numero da 1 a 255."},
        {"", "1", "3", "Numero di copie non valido: scrivi un numero da 1 a 255."},
        {"0", "0", "0", "Numero di copie non valido: scrivi un numero da 1 a 255."},
        {"2", "0", "3", "Prima schedina non valida: scrivi un numero da 1 a 3."},
        {"2", "4", "4", "Prima schedina non valida: scrivi un numero da 1 a 3."},
        {"2", "", "3", "Prima schedina non valida: scrivi un numero da 1 a 3."},
        {"2", "2", "4", "Ultima schedina non valida: scrivi un numero da 2 a 3."},
        {"2", "3", "2", "Ultima schedina non valida: scrivi un numero da 3 a 3."},
        {"2", "1", "0", "Ultima schedina non valida: scrivi un numero da 1 a 3."},
        {"2", "1", "", "Ultima schedina non valida: scrivi un numero da 1 a 3."},
    };
    for (const TCase& c : cases) {
        TListingDialogRecord r;
        r.Copies = c.Copies;
        r.FirstSlip = c.First;
        r.LastSlip = c.Last;
        EXPECT_EQ(ListingAnswerProblem(r, 3), c.Problem) << c.Copies << " " << c.First << " " << c.Last;
    }
    // a slip count past five digits fits the record
    TListingDialogRecord big;
    big.Copies = "1";
    big.FirstSlip = "1";
    big.LastSlip = "1230000";
    EXPECT_EQ(TListingDialogRecord::Decode(big.Encode()).LastSlip, "1230000");
    EXPECT_EQ(ListingAnswerProblem(big, 1230000), "");
}

TEST_F(ColumnListingCommand, TheDialogOffersTheWholeFileAndTwoCopiesArePrintedStraightEachReadAgain)
{
    Shares("2");
    chosen = {Put("PROVA.SCH", TenColumns())};
    // Enter alone accepts what the dialog offers: the two copies from the share count and the
    // whole file.
    screen.Keys({kbEnter});
    ListChosen();
    // the chooser came back after the listing, and was cancelled
    EXPECT_EQ(masks, (std::vector<std::string>{"*.SCH", "*.SCH"}));
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Port, 1);
    EXPECT_TRUE(ports.prints[0]->Kept);
    const std::string copy = OneCopy(TenColumns());
    // Both copies go out in a single print on the port, one after the other, rather than in a
    // print each.
    EXPECT_EQ(ports.prints[0]->Text(), copy + copy);
    EXPECT_TRUE(print.boxes.empty()) << print.LastText();
    EXPECT_EQ(PrintSpooler().JobCount(), 0);
}

TEST_F(ColumnListingCommand, AWrongAnswerIsToldAndTheDialogComesBackForIt)
{
    chosen = {Put("PROVA.SCH", TenColumns())};
    print.Answer({cmOK, cmOK});
    // the last slip 4, then the first slip 0, then slip 2 alone
    screen.Keys({kbAltA});
    // Three rounds of answers are queued here. Slips 1 to 4 fail on the last slip, 0 to 3 fail on
    // the first, and 2 to 2 passes. The two message boxes between them take the two cmOK answers
    // given above.
    Field("4");
    screen.Keys({kbEnter, kbAltD});
    Field("0");
    screen.Keys({kbAltA});
    Field("3");
    screen.Keys({kbEnter, kbAltD});
    Field("2");
    screen.Keys({kbAltA});
    Field("2");
    screen.Keys({kbEnter});
    ListChosen();
    EXPECT_EQ(print.Texts(), (std::vector<std::string>{"Ultima schedina non valida: scrivi un numero da 1 a 3.",
                                                        "Prima schedina non valida: scrivi un numero da 1 a 3."}));
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), OneCopy(TenColumns(), 2, 2));
}

TEST_F(ColumnListingCommand, EscInTheDialogEndsTheCommandWithNothingPrinted)
{
    // The second name is there to be left over: had the chooser come back, it would have been
    // taken and a second mask recorded.
    chosen = {Put("PROVA.SCH", TenColumns()), Put("ALTRO.SCH", TenColumns())};
    screen.Keys({kbEsc});
    ListChosen();
    EXPECT_EQ(masks.size(), 1u) << "the chooser does not come back";
    EXPECT_TRUE(ports.prints.empty());
    EXPECT_TRUE(print.boxes.empty());
}

TEST_F(ColumnListingCommand, AFileThatCannotBeListedIsToldAndAnotherCanBeChosen)
{
    // A Totip column has 12 results where Totocalcio expects 13, so the first file is refused for
    // its contents. The second name is never written to disk and fails on loading. Neither reaches
    // the dialog, which is why a single Enter is queued, for the good file.
    std::vector<uint8_t> totip = ColumnFileBytes({SignRecord("111111111111")}, FileFlags(TGame::Totip));
    chosen = {Put("TOTIP.SCH", totip), "MANCA.SCH", Put("PROVA.SCH", TenColumns())};
    print.Answer({cmOK, cmOK});
    screen.Keys({kbEnter});
    ListChosen();
    EXPECT_EQ(print.Texts(),
              (std::vector<std::string>{"Il file presenta un numero di risultati sbagliato !", "Non posso caricare il file scelto."}));
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Text(), OneCopy(TenColumns()));
}

TEST_F(ColumnListingCommand, WithTheSpoolerOneFileIsWrittenAndQueuedOnceACopy)
{
    SpoolerOn();
    Shares("3");
    chosen = {Put("PROVA.SCH", TenColumns())};
    screen.Keys({kbEnter});
    ListChosen();
    EXPECT_TRUE(ports.prints.empty());
    ASSERT_EQ(PrintSpooler().JobCount(), 3);
    for (const TSpoolJob& job : PrintSpooler().Jobs()) {
        // The copies are made by queueing the same file three times; the file itself holds one
        // copy, as the last check shows.
        EXPECT_EQ(job.FileName, PrintSpooler().Jobs()[0].FileName);
        EXPECT_EQ(job.Title, "PROVA");
        EXPECT_EQ(job.Port, 1);
        EXPECT_EQ(job.Kind, 1) << "the listing kind of Totocalcio";
    }
    const std::string spool = PrintSpooler().Jobs()[0].FileName;
    EXPECT_TRUE(IsOwnSpoolFile(spool)) << spool;
    EXPECT_EQ(ReadText(spool), OneCopy(TenColumns()));
}

// The report of the file's base name goes first, once a copy, and the listing leaves out its heading.
TEST_F(ColumnListingCommand, TheReportFirstOnBothRoutes)
{
    // The report is found by the base name of the chosen file, PROVA, in the systems directory
    // that SetUp set.
    WriteBytes(home + "SISTEMI/PROVA.TB1", {'r', 'i', 'g', 'a', '\r', '\n'});
    Shares("2");
    const std::string copy = OneCopy(TenColumns(), 1, 0, true);

    chosen = {Put("PROVA.SCH", TenColumns())};
    screen.Keys({kbAltP, kbEnter});
    ListChosen();
    // Two copies make three prints: the report opens the report port once a copy, then the listing
    // sends both its copies in one print.
    ASSERT_EQ(ports.prints.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(ports.prints[size_t(i)]->Port, 2) << "the report port";
        // Straight to the port the report starts with the printer reset, ESC @, and ends with a
        // form feed. The spool file checked further down has the form feed but not the reset.
        EXPECT_EQ(ports.prints[size_t(i)]->Text(), "\x1B@riga\r\n\x0C");
    }
    EXPECT_EQ(ports.prints[2]->Port, 1);
    EXPECT_EQ(ports.prints[2]->Text(), copy + copy);

    SpoolerOn();
    ports.prints.clear();
    chosen = {"PROVA.SCH"};
    screen.Keys({kbAltP, kbEnter});
    ListChosen();
    EXPECT_TRUE(ports.prints.empty());
    // Two copies give two report jobs followed by two listing jobs, so all the reports come out
    // ahead of the listings.
    ASSERT_EQ(PrintSpooler().JobCount(), 4);
    const std::vector<TSpoolJob>& jobs = PrintSpooler().Jobs();
    EXPECT_EQ(jobs[0].Kind, 0);
    EXPECT_EQ(jobs[1].Kind, 0);
    EXPECT_EQ(jobs[2].Kind, 1);
    EXPECT_EQ(jobs[3].Kind, 1);
    EXPECT_EQ(ReadText(jobs[0].FileName), "riga\r\n\x0C");
    EXPECT_EQ(ReadText(jobs[2].FileName), copy);
    EXPECT_TRUE(print.boxes.empty()) << print.LastText();
}

// The immediate reduced systems give their file: no chooser, no report, and the option still leaves
// the heading out.
TEST_F(ColumnListingCommand, AGivenFileIsListedOnceWithoutTheReport)
{
    // The report does exist here, so its absence from the prints comes from the way the command
    // was called and not from a missing file.
    WriteBytes(home + "SISTEMI/PROVA.TB1", {'r', 'i', 'g', 'a', '\r', '\n'});
    Put("PROVA.SCH", TenColumns());
    screen.Keys({kbAltP, kbEnter});
    PrintColumnListing(home + "COLONNE/", "PROVA.SCH", false, false, true);
    EXPECT_TRUE(masks.empty());
    ASSERT_EQ(ports.prints.size(), 1u);
    EXPECT_EQ(ports.prints[0]->Port, 1);
    EXPECT_EQ(ports.prints[0]->Text(), OneCopy(TenColumns(), 1, 0, true));

    screen.Keys({kbEnter});
    PrintColumnListing(home + "COLONNE/", "PROVA.SCH", false, true, true);
    ASSERT_EQ(ports.prints.size(), 2u);
    EXPECT_EQ(ports.prints[1]->Text().substr(0, 2), "\x1B@");
    // 0x0F is the control code that switches a printer to condensed characters.
    EXPECT_NE(ports.prints[1]->Text().find('\x0F'), std::string::npos) << "the compact layout";
}

// A printer that cannot be opened or fails is told with its port, and the copies from the failed one
// on are printed again at the user's word.
TEST_F(ColumnListingCommand, AFailingPrinterIsToldAndTriedAgainFromTheFailedCopy)
{
    Shares("2");
    const std::string copy = OneCopy(TenColumns());
    chosen = {Put("PROVA.SCH", TenColumns())};
    // The port breaks ten characters into the second copy, so the first is already complete. The
    // retry must therefore print one copy, not two.
    ports.failAfter[1] = copy.size() + 10;
    print.Answer({cmYes});
    screen.Keys({kbEnter});
    ListChosen();
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_NE(print.boxes[0].Text.find("LPT2"), std::string::npos) << print.boxes[0].Text;
    EXPECT_NE(print.boxes[0].Text.find("Riprovo la stampa ?"), std::string::npos) << print.boxes[0].Text;
    ASSERT_EQ(ports.prints.size(), 2u);
    EXPECT_FALSE(ports.prints[0]->Kept);
    EXPECT_TRUE(ports.prints[1]->Kept);
    EXPECT_EQ(ports.prints[1]->Text(), copy) << "the second copy alone";

    // a port that does not open, and the user gives up
    ports.prints.clear();
    // Without this the byte limit of the first half would still be set on port 1 beside the
    // refusal.
    ports.failAfter.clear();
    ports.refuse[1] = "La stampante LPT2 non si apre.";
    print.Answer({cmNo});
    chosen = {"PROVA.SCH"};
    screen.Keys({kbEnter});
    ListChosen();
    // The boxes add up over both halves of the test, so the new one is the second. The port's own
    // message is shown with the question added behind it.
    ASSERT_EQ(print.boxes.size(), 2u);
    EXPECT_EQ(print.boxes[1].Text, "La stampante LPT2 non si apre. Riprovo la stampa ?");
    EXPECT_TRUE(ports.prints.empty());
}

}  // namespace
