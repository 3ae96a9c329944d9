// The whole program on the memory driver: start with the About box, the menus, a message box
// answered by key, the quit check with and without a changed system, recovery from an error inside a
// command, the screen copy of F9 and the bottom message line on a large screen.
#include <gtest/gtest.h>

#include "tests/support/steady_desk_indicators.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/bet_systems_app.h"
#include "app/game_switch.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "tv/memory_driver.h"
#include "tv/menus.h"
#include "tv/run_error.h"
#include "tv/sound.h"
#include "tv/statusline.h"
#include "ui/message_line.h"
#include "ui/pending_event_queue.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

constexpr uint16_t cmTestFailure = 60001;

// The program, with one command of the test's own that fails as a run-time error would.
class TTestBetSystemsApp : public TBetSystemsApp {
protected:
    bool HandleTableCommand(uint16_t command) override
    {
        if (command == cmTestFailure) {
            ++failures;
            throw std::runtime_error("a command that fails");
        }
        if (command == cmTestFailure + 1) RunError(214);
        return TBetSystemsApp::HandleTableCommand(command);
    }

public:
    int failures = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDelaysEnabled(false);
        home = testing::TempDir() + "velmar-program-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home);
        setenv("VELMAR_HOME", home.c_str(), 1);
        TBetSystemsApp::ShippedDirOverride = VELMAR_BUILD_DIR "/";
    }
    void TearDown() override
    {
        app.reset();
        SetDriver(nullptr);
        SetRunErrorHandler(ExitRunError);
        std::filesystem::remove_all(home);
    }
    void Start(int width = 80, int height = 25)
    {
        driver = std::make_unique<TMemoryDriver>(width, height);
        SetDriver(driver.get());
        app = std::make_unique<TTestBetSystemsApp>();
        ASSERT_TRUE(app->Start()) << app->StartError;
    }
    // Each step runs when the program next waits for input with nothing queued.
    void Script(std::vector<std::function<void()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        driver->onIdle = [this, queue, next] {
            if (*next < queue->size()) (*queue)[(*next)++]();
        };
    }
    bool Shows(const char* text) { return driver->Contains(text); }

    std::string home;
    TSteadyDeskIndicators steadyIndicators;
    std::unique_ptr<TMemoryDriver> driver;
    std::unique_ptr<TTestBetSystemsApp> app;
};

TEST_F(ProgramTest, StartsWithTheAboutBoxThenMenusAndQuits)
{
    Start();
    bool sawAbout = false, sawMenu = false, sawMessage = false;
    Script({
        [&] {
            sawAbout = Shows("V  E  L  M  A  R    4") && Shows("Versione : 4.81 - Revisione : 06") && Shows("Informazioni");
            EXPECT_NE(driver->Line(0).find("Giochi"), std::string::npos);
            EXPECT_NE(driver->Line(24).find("Alt-X Esci"), std::string::npos);
            driver->PushKey(kbEnter);
        },
        [&] {
            EXPECT_FALSE(Shows("Versione :"));
            // the hint of the bare desktop
            EXPECT_NE(driver->Line(24).find("Scegli un gioco"), std::string::npos) << driver->Line(24);
            driver->PushKey(kbAltS);  // the Strumenti menu
        },
        [&] {
            sawMenu = Shows("Promemoria...");
            driver->PushKey(kbEnd);
            driver->PushKey(kbUp);
            driver->PushKey(kbEnter);  // the BBS submenu
        },
        [&] {
            EXPECT_TRUE(Shows("Collegamento")) << driver->Text();
            driver->PushKey(kbEnter);  // a function that is not active
        },
        [&] {
            sawMessage = Shows("Funzione non attiva in questa") && Shows("Attenzione");
            driver->PushKey(0x256B);  // "k" presses O~K~
        },
        [&] {
            EXPECT_FALSE(Shows("Funzione non attiva"));
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
    EXPECT_TRUE(sawAbout);
    EXPECT_TRUE(sawMenu);
    EXPECT_TRUE(sawMessage);
}

TEST_F(ProgramTest, QuitAsksAboutEveryChangedSystem)
{
    Start();
    SystemState().SystemSavedFlags[2] = false;
    SystemState().SystemSavedFlags[5] = false;
    std::vector<std::string> questions;
    auto answer = [&](uint16_t key) {
        return [&, key] {
            ASSERT_TRUE(Shows("probabilmente")) << driver->Text();
            questions.push_back(driver->Text());
            driver->PushKey(key);
        };
    };
    Script({
        [&] { driver->PushKey(kbEnter); },   // the About box
        [&] { driver->PushKey(kbAltX); },
        answer(kbEsc),                       // Annulla: the program goes on, nothing more is asked
        [&] {
            EXPECT_EQ(questions.size(), 1u);
            EXPECT_FALSE(Shows("probabilmente"));
            driver->PushKey(kbAltX);
        },
        answer(kbAltN),  // no for the Totip system
        answer(kbAltN),  // no for the Tris system: the program ends
    });
    app->Run();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_NE(questions[0].find("Il sistema SENZANOM.TTP"), std::string::npos) << questions[0];
    EXPECT_NE(questions[1].find("Il sistema SENZANOM.TTP"), std::string::npos) << questions[1];
    EXPECT_NE(questions[2].find("Il sistema SENZANOM.TRI"), std::string::npos) << questions[2];
}

TEST_F(ProgramTest, QuitsAtOnceWithNothingChanged)
{
    Start();
    // a first start makes every game's working directories in the data directory
    for (const char* dir : {"TOTOCALC/SISTEMI", "TOTIP/COLONNE", "ENALOTTO/RICEVIT", "LOTTO/MATRICI"})
        EXPECT_TRUE(std::filesystem::is_directory(home + "/" + dir)) << dir;
    Script({[&] { driver->PushKey(kbEnter); }, [&] { driver->PushKey(kbAltX); }});
    app->Run();
    SUCCEED();
}

TEST_F(ProgramTest, AnErrorInsideACommandIsReportedAndTheLoopGoesOn)
{
    Start();
    bool reported = false, runErrorReported = false;
    auto post = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->PutEvent(e);
    };
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box: the first command sets the recovery point
        [&] { post(cmTestFailure); },
        [&] {
            reported = Shows("Errore 255 : salvare il sistema e") && Shows("Errore");
            driver->PushKey(kbEnter);
        },
        [&] { post(cmTestFailure + 1); },
        [&] {
            runErrorReported = Shows("Errore 214 : salvare il sistema e");
            driver->PushKey(kbEnter);
        },
        [&] { driver->PushKey(kbAltX); },
    });
    app->Run();
    EXPECT_EQ(app->failures, 1);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(runErrorReported);
}

// A terminal made larger while the program runs: the main menu bar and the status line span the
// new width, before and after a game was chosen and left again.
TEST_F(ProgramTest, TheMenuBarsFollowTheTerminalsWidth)
{
    Start();
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box
        [&] { driver->Resize(132, 50); },
        [&] {
            EXPECT_EQ(TProgram::MenuBar->Size.x, 132);
            EXPECT_EQ(TProgram::StatusLine->Size.x, 132);
            EXPECT_NE(driver->Line(49).find("Alt-X Esci"), std::string::npos);
            driver->PushKey(kbAltG);
            driver->PushKey(kbEnter);  // Totocalcio
        },
        [&] { driver->Resize(100, 40); },
        [&] {
            EXPECT_NE(driver->Line(0).find("Pronostico"), std::string::npos) << driver->Line(0);
            EXPECT_EQ(TProgram::MenuBar->Size.x, 100);
            ReturnToMainMenu();
        },
        [&] { driver->Resize(120, 45); },
        [&] {
            EXPECT_EQ(driver->Line(0).find("Pronostico"), std::string::npos) << driver->Line(0);
            EXPECT_EQ(TProgram::MenuBar->Size.x, 120);
            EXPECT_EQ(TProgram::StatusLine->Size.x, 120);
            driver->PushKey(kbEnter);  // the About box that the main menu shows again
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
}

TEST_F(ProgramTest, ScreenCopyAndMessageLineOnALargeScreen)
{
    Start(132, 50);
    std::string copy, live;
    auto post = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->PutEvent(e);
    };
    Script({
        [&] {
            EXPECT_NE(driver->Line(49).find("Alt-X Esci"), std::string::npos);
            driver->PushKey(kbEnter);
        },
        [&] {
            // the message line replaces the whole bottom row and gives it back
            std::string status = driver->Line(49);
            SetBottomMessage(" Sto caricando prova");
            SwapBottomLine(MessageLineBuffer);
            app->Flush();
            EXPECT_EQ(driver->Line(49).substr(0, 20), " Sto caricando prova");
            EXPECT_EQ(driver->AttrAt(131, 49), 0x70);
            SwapBottomLine(MessageLineBuffer);
            app->Flush();
            EXPECT_EQ(driver->Line(49), status);
            // F9 in the open menu (which does not take the key) keeps the screen with the menu
            driver->PushKey(kbF10);
            driver->PushKey(kbEnter);
            driver->PushKey(kbF9);
            driver->PushKey(kbEsc);
        },
        [&] { post(cmAbout); },
        [&] {
            live = driver->Text();
            driver->PushKey(kbShiftF9);  // inside the About box
        },
        [&] {
            copy = driver->Text();
            driver->PushKey('x');  // ends the copy, and does nothing else
        },
        [&] {
            EXPECT_EQ(driver->Text(), live);
            driver->PushKey(kbEsc);
        },
        [&] { driver->PushKey(kbAltX); },
    });
    app->Run();
    EXPECT_NE(copy.find("Informazioni su Velmar"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("Versione : 4.81"), std::string::npos) << copy;
    EXPECT_NE(live.find("Versione : 4.81"), std::string::npos) << live;
}

// On the bare desktop, of the main menu and of a game, F9 keeps the screen and Shift-F9 shows it
// again until a key.
TEST_F(ProgramTest, TheScreenCopyWorksOnTheBareDesktop)
{
    Start();
    std::string kept, shown;
    auto post = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->PutEvent(e);
    };
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box
        [&] { post(cmSelectTotocalcio); },
        [&] {
            kept = driver->Text();
            driver->PushKey(kbF9);
        },
        [&] {
            // the screen changes: a menu opens
            driver->PushKey(kbAltG);
        },
        [&] { driver->PushKey(kbShiftF9); },
        [&] {
            shown = driver->Text();
            driver->PushKey('x');
        },
        [&] { driver->PushKey(kbAltX); },
    });
    app->Run();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(RunRecords().ScreenSaveArea.Cells.size(), 80u * 25u);
    // the copy shows the desktop as it was, the hint of the copy on its status line
    EXPECT_EQ(shown.substr(0, 80 * 24), kept.substr(0, 80 * 24));
}

// Ctrl-F4 without a forecast says why nothing is developed, as the greyed menu item does; nothing
// is said on the main menu, which has no system to develop.
TEST_F(ProgramTest, TheFastDevelopmentKeyWithoutAForecastSaysWhy)
{
    Start();
    bool onMainMenu = true, inAGame = false, closed = false;
    // "Non puoi sviluppare il sistema senza aver inserito il pronostico !", in two lines
    const char* why = "senza aver inserito il pronostico !";
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box
        [&] { driver->PushKey(kbCtrlF4); },
        [&] {
            onMainMenu = Shows(why);
            TEvent e;
            e.What = evCommand;
            e.Command = cmSelectTotogol;
            app->PutEvent(e);
        },
        [&] { driver->PushKey(kbCtrlF4); },
        [&] {
            inAGame = Shows(why) && Shows("Non puoi sviluppare il sistema");
            driver->PushKey(kbEnter);
        },
        [&] {
            closed = !Shows(why);
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
    EXPECT_FALSE(onMainMenu);
    EXPECT_TRUE(inAGame);
    EXPECT_TRUE(closed);
}

TEST_F(ProgramTest, AMissingResourceFileStopsTheStart)
{
    TBetSystemsApp::ShippedDirOverride = home + "/nothing/";
    driver = std::make_unique<TMemoryDriver>();
    SetDriver(driver.get());
    app = std::make_unique<TTestBetSystemsApp>();
    EXPECT_FALSE(app->Start());
    EXPECT_NE(app->StartError.find("VELMAR.REZ"), std::string::npos) << app->StartError;
    EXPECT_FALSE(driver->started);
}

TEST_F(ProgramTest, TheScreenSaverStartsAfterTheQuietTimeAndAKeyOnlyEndsIt)
{
    Start();
    bool drawn = false, back = false;
    Script({
        [&] { driver->PushKey(kbEnter); },
        [&] {
            // the quiet polls have been counted and the delay is over
            app->SaverDelay = 1;
            app->IdleCount = SaverIdleThreshold;
            uint32_t now = TimeOfDayHundredths();
            app->SaverStamp = now > 1000 ? now - 1000 : 1;
            app->SaverLines[0] = "Velmar riposa";
        },
        [&] {
            drawn = app->SaverActive && Shows("Velmar4") && Shows("║ Velmar riposa") && Shows("╔═══");
            driver->PushKey(kbAltX);  // wakes the screen and does nothing else
        },
        [&] {
            back = !app->SaverActive && !Shows("Velmar riposa") && driver->Line(0).find("Giochi") != std::string::npos;
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(back);
}

TEST_F(ProgramTest, WithoutItsResourceFileTheProgramSaysWhyAndEndsWithAnError)
{
    // the program copied where no VELMAR.REZ stands beside it
    std::string dir = home + "/alone";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(VELMAR_PROGRAM, dir + "/velmar");
    std::string command = "VELMAR_HOME='" + home + "' '" + dir + "/velmar' </dev/null 2>&1";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    EXPECT_NE(out.find("Velmar (r) v. 4.81.06"), std::string::npos) << out;
    EXPECT_NE(out.find("VELMAR.REZ"), std::string::npos) << out;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
}

TEST(PendingEvents, MenuReopenQueuesTheCommandAndOneEnterPerLevel)
{
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu(NewSubMenu("~A~", 0, NewMenu(NewSubMenu("~B~", 0, NewMenu(NewItem("~C~", "", 0, 300, 0)))))));
    TPendingEventQueue queue(20);
    QueueMenuReopen(&bar, &queue);
    ASSERT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.EventAt(0).Command, cmMenu);
    EXPECT_EQ(queue.EventAt(1).KeyCode, kbEnter);
    EXPECT_EQ(queue.EventAt(2).KeyCode, kbEnter);
    for (int i = 0; i < 30; ++i) QueueMenuReopen(&bar, &queue);
    EXPECT_EQ(queue.Count(), 20);
    TEvent e;
    DequeuePendingEvent(&queue, e);
    EXPECT_EQ(queue.Count(), 19);
}

}  // namespace
