// The spooler: the queue and its limit, the polls that send a job a slice at a time to a printer that
// is ready, busy, off line or out of paper, the pause and the resume, the files that cannot be read,
// the queue's lines, its settings dialog, the spool files and their clean-up, and a real print queue
// run through a print program of the test's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/run_records.h"
#include "slips/print_spooler.h"
#include "slips/spool_files.h"
#include "slips/spooler.h"
#include "tests/slips/print_test_support.h"
#include "tests/support/column_files.h"
#include "tv/clock.h"

namespace {

// What the test's printer does: for each Send the state it answers (Ready takes everything, Busy
// takes at most Partial bytes), Ready once the script runs out; the states of Finish in turn.
struct TPrinterScript {
    std::deque<TSpoolerPortState> sends;
    size_t partial = 0;
    std::deque<TSpoolerPortState> finishes;
    std::vector<uint8_t> received;
    int opened = 0;
    int finished = 0;
    int waits = 0;
    std::string refuseOpen;
};

class TScriptedPort : public TSpoolerPort {
public:
    TScriptedPort(TPrinterScript& script, int port) : s_(script), port_(port) {}
    TSpoolerPortState Send(const uint8_t* data, size_t count, size_t& accepted) override
    {
        TSpoolerPortState state = TSpoolerPortState::Ready;
        if (!s_.sends.empty()) {
            state = s_.sends.front();
            s_.sends.pop_front();
        }
        accepted = state == TSpoolerPortState::Ready ? count : state == TSpoolerPortState::Busy ? std::min(count, s_.partial) : 0;
        s_.received.insert(s_.received.end(), data, data + accepted);
        return state;
    }
    void WaitReady(int) override { ++s_.waits; }
    TSpoolerPortState Finish() override
    {
        ++s_.finished;
        if (s_.finishes.empty()) return TSpoolerPortState::Ready;
        const TSpoolerPortState state = s_.finishes.front();
        s_.finishes.pop_front();
        return state;
    }
    std::string Describe() const override { return "LPT" + std::to_string(port_ + 1) + " (prova)"; }
    std::string Failure() const override { return "LPT" + std::to_string(port_ + 1) + " (prova): il dispositivo non è pronto."_cp; }

private:
    TPrinterScript& s_;
    int port_;
};

// A spooler of the test's own on the scripted printer, the notices noted, the program's spooler and
// settings put back at the end.
class SpoolerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        home = testing::TempDir() + "velmar-spooler-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(home);
        savedOpener = SpoolerPortOpener();
        savedNotice = SpoolerNotice();
        savedState = SpoolerState();
        savedSettings = RunRecords().SpoolerSettings;
        savedHome = Shell().ProgramDir;
        Shell().ProgramDir = home;
        SpoolerPortOpener() = [this](int port, std::string& error) -> std::unique_ptr<TSpoolerPort> {
            ++printer.opened;
            if (!printer.refuseOpen.empty()) {
                error = printer.refuseOpen;
                return nullptr;
            }
            return std::make_unique<TScriptedPort>(printer, port);
        };
        SpoolerNotice() = [this](const std::string& text) { notices.push_back(Cp437ToUtf8(text)); };
        SpoolerState() = TSpoolerState();
    }
    void TearDown() override
    {
        spooler.Clear();
        SpoolerPortOpener() = savedOpener;
        SpoolerNotice() = savedNotice;
        SpoolerState() = savedState;
        RunRecords().SpoolerSettings = savedSettings;
        Shell().ProgramDir = savedHome;
        std::filesystem::remove_all(home);
    }
    std::string Job(const std::string& name, const std::string& bytes)
    {
        const std::string path = home + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string home, savedHome;
    TPrinterScript printer;
    std::vector<std::string> notices;
    TSpooler spooler;
    TScriptedPrint print;
    TSpoolerPortOpener savedOpener;
    TSpoolerNotice savedNotice;
    TSpoolerState savedState;
    OpaqueRecord<6> savedSettings{};
};

TEST_F(SpoolerTest, AJobGoesOutASliceAPollAndLeavesTheQueue)
{
    const std::string bytes(400, 'x');
    ASSERT_TRUE(spooler.AddJob(Job("A.@@1", bytes), "SISTEMA1", 1, 2));
    spooler.Poll();
    EXPECT_EQ(printer.received.size(), 150u);
    EXPECT_TRUE(spooler.JobOpen());
    EXPECT_EQ(spooler.FileSize(), 400u);
    spooler.Poll();
    spooler.Poll();
    EXPECT_EQ(std::string(printer.received.begin(), printer.received.end()), bytes);
    EXPECT_EQ(spooler.JobCount(), 0);
    EXPECT_EQ(printer.finished, 1);
    // the file stays for the end of the program
    EXPECT_TRUE(std::filesystem::exists(home + "A.@@1"));

    // an empty file is opened, found complete and gone in the same poll
    ASSERT_TRUE(spooler.AddJob(Job("B.@@1", ""), "VUOTO", 0, 2));
    spooler.Poll();
    EXPECT_EQ(spooler.JobCount(), 0);
    EXPECT_EQ(printer.opened, 2);
    EXPECT_TRUE(print.boxes.empty());
}

TEST_F(SpoolerTest, TheThirtyThirdJobIsRefused)
{
    const std::string file = Job("A.@@1", "x");
    for (int i = 0; i < TSpooler::MaxJobs; ++i) ASSERT_TRUE(spooler.AddJob(file, "S" + std::to_string(i), 0, 2));
    print.Answer({cmOK});
    EXPECT_FALSE(spooler.AddJob(file, "TROPPI", 0, 2));
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Non posso aggiungere un'altra stampa allo Spooler: 32 stampe in attesa."});
    EXPECT_EQ(spooler.JobCount(), 32);
}

TEST_F(SpoolerTest, ABusyPrinterIsWaitedForAFewTimesOnly)
{
    ASSERT_TRUE(spooler.AddJob(Job("A.@@1", std::string(100, 'y')), "LENTO", 0, 2));
    // busy thirty times over: the first poll gives up after twenty answers, nothing is lost
    for (int i = 0; i < 30; ++i) printer.sends.push_back(TSpoolerPortState::Busy);
    spooler.Poll();
    EXPECT_EQ(printer.waits, TSpooler::BusyLimit - 1);
    EXPECT_TRUE(printer.received.empty());
    // a printer that takes a little at a time is waited for between its answers
    printer.partial = 10;
    printer.finishes = {TSpoolerPortState::Busy};
    spooler.Poll();
    EXPECT_EQ(printer.received.size(), 100u);
    // everything went in; a print queue's program still running keeps the job open
    EXPECT_EQ(spooler.JobCount(), 1);
    spooler.Poll();
    EXPECT_EQ(spooler.JobCount(), 0);
    EXPECT_FALSE(SpoolerState().Paused);
}

TEST_F(SpoolerTest, APrinterOffLineOrOutOfPaperPausesUntilTheUserResumes)
{
    RunRecords().SpoolerSettings = {0, 0, 1, '0', 0, 0};
    const std::string bytes(200, 'z');
    ASSERT_TRUE(spooler.AddJob(Job("A.@@1", bytes), "FERMO", 0, 2));
    spooler.Poll();
    EXPECT_EQ(printer.received.size(), 150u);
    printer.sends = {TSpoolerPortState::OffLine};
    spooler.Poll();
    EXPECT_TRUE(SpoolerState().Paused);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].substr(0, 78), "Stampante Spooler spenta o off-line : riattiva la stampante e poi lo spooler !");
    EXPECT_EQ(Cp437ToUtf8(spooler.PauseReason()), "LPT1 (prova): il dispositivo non è pronto.");
    // paused, the polls send nothing
    spooler.Poll();
    EXPECT_EQ(printer.received.size(), 150u);

    // out of paper, said the same way
    SpoolerState().Paused = false;
    printer.sends = {TSpoolerPortState::PaperOut};
    spooler.Poll();
    EXPECT_TRUE(SpoolerState().Paused);
    EXPECT_EQ(notices.back().substr(0, 72), "Stampante Spooler senza carta : riattiva la stampante e poi lo spooler !");
    EXPECT_EQ(printer.received.size(), 150u);

    // the user sets the spooler on again (the dialog opens on the pause): the job goes on from the
    // byte after the last one taken
    TPrintDialogScreen screen;
    screen.Keys({kbUp, kbEnter});
    ExecConfigureSpoolerDialog();
    EXPECT_FALSE(SpoolerState().Paused);
    EXPECT_EQ(RunRecords().SpoolerSettings[0], 0);
    spooler.Poll();
    EXPECT_EQ(std::string(printer.received.begin(), printer.received.end()), bytes);
    EXPECT_EQ(spooler.JobCount(), 0);
}

TEST_F(SpoolerTest, TheSettingsDialogPausesAndSwitchesOff)
{
    TPrintDialogScreen screen;
    const std::string file = Job("A.@@1", std::string(300, 'q'));
    ASSERT_TRUE(PrintSpooler().AddJob(file, "META", 0, 2));
    SpoolerPortOpener() = [this](int port, std::string&) -> std::unique_ptr<TSpoolerPort> {
        return std::make_unique<TScriptedPort>(printer, port);
    };
    PrintSpooler().Poll();
    // paused: the first button of the cluster moves to the second
    RunRecords().SpoolerSettings = {0, 0, 1, '5', 0, 0};
    screen.Keys({kbDown, kbEnter});
    ExecConfigureSpoolerDialog();
    EXPECT_TRUE(SpoolerState().Paused);
    EXPECT_EQ(RunRecords().SpoolerSettings[0], 1);
    PrintSpooler().Poll();
    EXPECT_EQ(printer.received.size(), 150u);
    // the dialog opens on the pause; off empties the queue, the printer keeps what it had
    screen.Keys({kbDown, kbEnter});
    ExecConfigureSpoolerDialog();
    EXPECT_EQ(RunRecords().SpoolerSettings[0], 2);
    EXPECT_EQ(PrintSpooler().JobCount(), 0);
    EXPECT_FALSE(PrintSpooler().JobOpen());
    EXPECT_FALSE(SpoolerState().Paused);
    // Esc changes nothing
    screen.Keys({kbUp, kbEsc});
    ExecConfigureSpoolerDialog();
    EXPECT_EQ(RunRecords().SpoolerSettings[0], 2);
}

TEST_F(SpoolerTest, AFileThatCannotBeReadLeavesTheQueueWithAMessage)
{
    ASSERT_TRUE(spooler.AddJob(home + "NESSUNO.@@1", "PERSO", 0, 2));
    ASSERT_TRUE(spooler.AddJob(Job("B.@@1", "abc"), "DOPO", 0, 2));
    print.Answer({cmOK});
    spooler.Poll();
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_EQ(print.LastText(), "Non posso leggere il file " + home + "NESSUNO.@@1 dello Spooler: non esiste. La stampa è tolta dalla coda.");
    EXPECT_EQ(spooler.JobCount(), 1);
    spooler.Poll();
    EXPECT_EQ(spooler.JobCount(), 0);
    EXPECT_EQ(std::string(printer.received.begin(), printer.received.end()), "abc");

    // a printer that cannot be opened pauses, and the job waits
    printer.refuseOpen = "Non posso aprire la stampante LPT2 (/dev/usb/lp0): non esiste.";
    ASSERT_TRUE(spooler.AddJob(Job("C.@@1", "abc"), "ATTESA", 1, 2));
    spooler.Poll();
    EXPECT_TRUE(SpoolerState().Paused);
    EXPECT_EQ(spooler.JobCount(), 1);
    EXPECT_EQ(spooler.PauseReason(), printer.refuseOpen);
}

TEST_F(SpoolerTest, TheQueueListsEveryJobInItsOrderWithTheTextOfEveryGame)
{
    EXPECT_EQ(SpoolQueueLines(spooler), std::vector<std::string>{"Nessuna stampa in coda     Lpt1: "});
    const std::string file = Job("A.@@1", "x");
    spooler.AddJob(file, "ZETA", 1, 2);
    spooler.AddJob(file, "ALFA", 0, 9);
    spooler.AddJob(file, "ALFA", 0, 9);
    spooler.AddJob(file, "TRIS", 2, 14);
    spooler.AddJob(file, "LUNGOTITOLO", 0, 16);
    EXPECT_EQ(SpoolQueueLines(spooler), (std::vector<std::string>{
                                            "ZETA     Lpt2:  Schedine Totocalcio ",
                                            "ALFA     Lpt1:  Prospetto Totogol   ",
                                            "ALFA     Lpt1:  Prospetto Totogol   ",
                                            "TRIS     Lpt3:  Schedine Tris       ",
                                            "LUNGOTIT Lpt1:  Colonne Lotto       ",
                                        }));
    for (uint8_t kind = 0; kind < 18; ++kind) EXPECT_EQ(SpoolJobKindText(kind).size(), 20u);
    EXPECT_EQ(SpoolJobKindText(4), "Colonne Totip       ");
    EXPECT_EQ(SpoolJobKindText(6), "Prospetto Enalotto  ");

    // the window shows them
    TPrintDialogScreen screen;
    PrintSpooler().AddJob(file, "VISTO", 0, 11);
    bool shown = false;
    screen.screen.driver.onIdle = [&] {
        shown = screen.screen.driver.Find("VISTO    Lpt1:  Schedine Totogol") != TPoint(-1, -1);
        screen.screen.driver.PushKey(kbEnter);
    };
    ExecSpoolerQueueDialog();
    EXPECT_TRUE(shown);
    PrintSpooler().Clear();
}

TEST_F(SpoolerTest, TheQueueWindowSaysWhyTheSpoolerStopped)
{
    printer.refuseOpen = "Non posso aprire la stampante LPT2 (/dev/usb/una_stampante_dal_nome_molto_lungo_lp0): "
                         "il dispositivo non \x8A pronto.";
    ASSERT_TRUE(PrintSpooler().AddJob(Job("A.@@1", "x"), "FERMA", 1, 5));
    PrintSpooler().Poll();
    ASSERT_TRUE(SpoolerState().Paused);
    TPrintDialogScreen screen;
    std::string text;
    screen.screen.driver.onIdle = [&] {
        text = screen.screen.driver.Text();
        screen.screen.driver.PushKey(kbEnter);
    };
    ExecSpoolerQueueDialog();
    EXPECT_NE(text.find("FERMA    Lpt2:  Schedine Totip"), std::string::npos) << text;
    EXPECT_NE(text.find("In pausa: Non posso aprire la stampante LPT2"), std::string::npos) << text;
    // the long path goes on the next lines, whole
    EXPECT_NE(text.find("una_stampante_dal_nome_molto_lungo_lp0):"), std::string::npos) << text;
    EXPECT_NE(text.find("il dispositivo non è pronto."), std::string::npos) << text;
    PrintSpooler().Clear();
}

TEST_F(SpoolerTest, APollKeepsTheProgramWaitingAFewHundredthsAtMost)
{
    // a printer always busy that makes every wait a real millisecond
    class TSlowPort : public TSpoolerPort {
    public:
        TSpoolerPortState Send(const uint8_t*, size_t, size_t& accepted) override
        {
            accepted = 0;
            return TSpoolerPortState::Busy;
        }
        void WaitReady(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
        TSpoolerPortState Finish() override { return TSpoolerPortState::Ready; }
        std::string Describe() const override { return "LPT1 (lenta)"; }
        std::string Failure() const override { return {}; }
    };
    SpoolerPortOpener() = [](int, std::string&) -> std::unique_ptr<TSpoolerPort> { return std::make_unique<TSlowPort>(); };
    ASSERT_TRUE(spooler.AddJob(Job("A.@@1", std::string(1000, 'w')), "LENTA", 0, 2));
    spooler.Poll();  // the job is opened
    const uint64_t before = ClockMs();
    spooler.Poll();
    // twenty waits of a millisecond, or the time limit, whichever comes first (a loaded machine
    // stretches each wait: the bound is generous)
    EXPECT_LT(ClockMs() - before, 200u);
    EXPECT_EQ(spooler.JobCount(), 1);
}

TEST(SpoolFiles, NamesNeverUsedCreatedPrivatelyAndOnlyOwnOnesRemoved)
{
    const std::string home = testing::TempDir() + "velmar-spool-files-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(home);
    const std::string saved = Shell().ProgramDir;
    Shell().ProgramDir = home;
    std::string error;
    const std::string dir = SpoolDirectory(error);
    ASSERT_EQ(dir, home + "SPOOL/") << error;
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // another program's file of the same pattern, and a link planted where a name may come
    std::ofstream(dir + "999999.@@1") << "altrui";
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<TSpoolFileSink> sink = CreateSpoolFile(TGame::Totip, error);
        ASSERT_NE(sink, nullptr) << error;
        EXPECT_TRUE(sink->Write(std::string("stampa ") + char('0' + i)));
        const std::string path = sink->Path();
        EXPECT_TRUE(sink->Finish(true));
        EXPECT_EQ(path.substr(path.size() - 4), ".@@2");
        EXPECT_EQ(path.size(), dir.size() + 12);
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(IsOwnSpoolFile(path));
        for (const std::string& p : paths) EXPECT_NE(p, path);
        paths.push_back(path);
    }
    EXPECT_EQ(ReadText(paths[3]), "stampa 3");
    // a name taken by a link is passed over: the link's target is never written
    const std::string next = paths.back().substr(0, dir.size() + 6);
    for (int serial = 0; serial < 100; ++serial) {
        const std::string name = next + (serial < 10 ? "0" : "") + std::to_string(serial) + ".@@3";
        ::symlink((home + "bersaglio").c_str(), name.c_str());
    }
    std::unique_ptr<TSpoolFileSink> blocked = CreateSpoolFile(TGame::Enalotto, error);
    if (blocked) {
        // the second changed meanwhile: a fresh name of the next second
        EXPECT_NE(blocked->Path().substr(0, next.size()), next);
        blocked->Finish(false);
    } else {
        EXPECT_NE(error.find("troppe stampe"), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(home + "bersaglio"));
    // a file thrown away goes at once
    std::unique_ptr<TSpoolFileSink> dropped = CreateSpoolFile(TGame::Lotto, error);
    ASSERT_NE(dropped, nullptr);
    const std::string droppedPath = dropped->Path();
    dropped->Finish(false);
    EXPECT_FALSE(std::filesystem::exists(droppedPath));

    EXPECT_GE(RemoveOwnSpoolFiles(), 5);
    for (const std::string& p : paths) EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_EQ(ReadText(dir + "999999.@@1"), "altrui");

    // a spool directory that is a link is refused
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(home + "altrove");
    ::symlink((home + "altrove").c_str(), (home + "SPOOL").c_str());
    EXPECT_EQ(SpoolDirectory(error), "");
    EXPECT_NE(Cp437ToUtf8(error).find("non è una directory del programma"), std::string::npos) << error;
    Shell().ProgramDir = saved;
    std::filesystem::remove_all(home);
}

// The spooler on a print queue of the settings: the bytes reach the print program as they are.
TEST_F(SpoolerTest, AJobOnAPrintQueueReachesItsProgram)
{
    SpoolerPortOpener() = savedOpener;
    const std::string lp = home + "lp";
    std::ofstream(lp) << "#!/bin/sh\ncat > \"$(dirname \"$0\")/ricevuto\"\n";
    ::chmod(lp.c_str(), 0755);
    std::ofstream(home + "STAMPANTI.INI") << "LPT2=queue:Ufficio\r\nLP=" << lp << "\r\n";
    std::string bytes = "\x1B@";
    for (int i = 0; i < 40; ++i) bytes += "riga " + std::to_string(i) + "\r\n";
    bytes += std::string(1, '\0') + "\xDC\x0C";
    ASSERT_TRUE(spooler.AddJob(Job("Q.@@1", bytes), "CODA", 1, 2));
    for (int i = 0; i < 2000 && spooler.JobCount() > 0; ++i) {
        spooler.Poll();
        if (spooler.JobCount() > 0 && spooler.BytesSent() == bytes.size()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(spooler.JobCount(), 0);
    EXPECT_FALSE(SpoolerState().Paused) << spooler.PauseReason();
    EXPECT_EQ(ReadText(home + "ricevuto"), bytes);
}

}  // namespace
