// The help of the whole program on the memory driver: F1 opens the topic of the place it is pressed in
// (the desktop, a field of a dialog, an item of an open menu, the payout window), the one help window stands in front of
// everything, the status line's help commands change its topic while F1 opens nothing more, and a
// missing help file is told.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/program_fixture.h"
#include "tv/desktop.h"
#include "tv/help_window.h"
#include "ui/program_commands.h"

namespace {

class HelpCommandsTest : public ShellProgramTest {
protected:
    // The help windows open and whether the one open is the front view of the whole screen.
    static int HelpWindows()
    {
        int n = 0;
        for (TGroup* g : {static_cast<TGroup*>(TProgram::Application), static_cast<TGroup*>(TProgram::Desktop)})
            for (TView* v : g->Subviews())
                if (dynamic_cast<THelpWindow*>(v)) ++n;
        return n;
    }
    static bool HelpInFront()
    {
        return dynamic_cast<THelpWindow*>(TProgram::Application->First()) != nullptr;
    }
};

TEST_F(HelpCommandsTest, FOneOpensTheTopicOfThePlaceItIsPressedIn)
{
    Start();
    struct TSeen {
        bool shown = false, inFront = false;
        int windows = 0;
    };
    TSeen desktop, field, menu;
    auto look = [this](TSeen& seen, const char* text) {
        return Then([this, &seen, text] {
            seen.shown = Shows(text);
            seen.inFront = HelpInFront();
            seen.windows = HelpWindows();
        }, {kbEsc});
    };
    Steps({
        Keys({kbEnter}),  // the About box
        Keys({kbF1}),
        look(desktop, "Il desktop è lo sfondo del programma"),
        [this] {
            // the cost line of the game's settings
            Send(cmSettingsTotocalcio);
            driver->PushKey(kbTab);
            driver->PushKey(kbF1);
            return true;
        },
        look(field, "Le impostazioni di un gioco"),
        Keys({kbEsc}),
        // the first item of the first menu of the main bar: the About box
        Keys({kbF10, kbEnter, kbF1}),
        look(menu, "La finestra mostra il nome e la versione"),
        Keys({kbEsc, kbEsc, kbAltX}),
    });
    app->Run();
    for (const TSeen* seen : {&desktop, &field, &menu}) {
        EXPECT_TRUE(seen->shown);
        EXPECT_TRUE(seen->inFront);
        EXPECT_EQ(seen->windows, 1);
    }
    EXPECT_FALSE(Shell().HelpOpen);
}

TEST_F(HelpCommandsTest, WhileTheHelpIsOpenItsTopicChangesAndNoSecondWindowOpens)
{
    Start();
    bool index = false, keys = false, stillKeys = false;
    int windows = 0;
    Steps({
        Keys({kbEnter}),
        [this] {
            Send(cmHelpIndex);
            return true;
        },
        Then([&] { index = Shows("Indice dell'aiuto"); }),
        [this] {
            Send(cmHelpKeys);
            return true;
        },
        Then([&] { keys = Shows("I tasti") && Shows("aiuto sul punto in cui si lavora"); }, {kbF1}),
        [this] {
            Send(cmHelpIndex);
            return true;
        },
        Then([&] {
            stillKeys = Shows("aiuto sul punto in cui si lavora");
            windows = HelpWindows();
        }, {kbEsc}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(index);
    EXPECT_TRUE(keys);
    EXPECT_TRUE(stillKeys);
    EXPECT_EQ(windows, 1);
}

// The payout window's buttons have help contexts of their own, which no Tris topic shares.
TEST_F(HelpCommandsTest, FOneInThePayoutWindowShowsItsOwnTopic)
{
    Start();
    bool payouts = false, tris = true;
    Steps({
        Keys({kbEnter}),
        [this] {
            Post(cmSelectTotocalcio);
            return true;
        },
        [this] {
            Post(cmWeeklyData);
            return true;
        },
        [this] { return Shows("Dati Settimanali Totocalcio"); },
        Keys({kbAltQ}),
        [this] { return Shows("Quote Previste"); },
        Keys({kbF1}),
        Then([&] {
            payouts = Shows("quante volte la quota dalle giocate") && HelpInFront();
            tris = Shows("Tris");
        }, {kbEsc}),
        Keys({kbTab, kbF1}),  // the Aiuto button
        Then([&] { payouts = payouts && Shows("quante volte la quota dalle giocate"); }, {kbEsc}),
        Keys({kbEsc}),
        [this] { return !Shows("Quote Previste"); },
        Keys({kbEsc}),
        [this] { return !Shows("Dati Settimanali Totocalcio"); },
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(payouts);
    EXPECT_FALSE(tris);
}

TEST_F(HelpCommandsTest, AMissingHelpFileIsTold)
{
    // the resource file without the help file beside it
    const std::string shipped = testing::TempDir() + "velmar-shipped-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(shipped);
    std::filesystem::copy_file(VELMAR_BUILD_DIR "/VELMAR.REZ", shipped + "VELMAR.REZ",
                               std::filesystem::copy_options::overwrite_existing);
    TBetSystemsApp::ShippedDirOverride = shipped;
    Start();
    bool told = false;
    Steps({
        Keys({kbEnter, kbF1}),
        Then([&] { told = Shows("Non posso aprire il file di help") && HelpWindows() == 0; }, {kbEnter}),
        Keys({kbAltX}),
    });
    app->Run();
    std::filesystem::remove_all(shipped);
    EXPECT_TRUE(told);
    EXPECT_FALSE(Shell().HelpOpen);
}

}  // namespace
