// The desk gadgets through the whole program on the memory driver: the BBS settings, whose password
// stays out of VELMAR.CFG in a file only the user can read; the launch settings; the agenda opened at
// start by the desktop option, its file made, notes typed and the question at quit; the calculator
// and the clock of the main menu; a companion program that is not there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/run_records.h"
#include "gadgets/agenda_file.h"
#include "gadgets/agenda_window.h"
#include "gadgets/bbs_settings.h"
#include "gadgets/companion_programs.h"
#include "tests/app/config_bytes.h"
#include "tests/app/program_fixture.h"
#include "tv/desktop.h"
#include "ui/program_commands.h"

namespace {

class GadgetCommandsTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        savedToday = AgendaToday();
        AgendaToday() = [] { return TAgendaDate{1998, 6, 10}; };
    }
    void TearDown() override
    {
        AgendaToday() = savedToday;
        ShellProgramTest::TearDown();
    }
    // Sends a command and presses keys in the dialog it opens; each 0 among the keys types the next
    // of the texts.
    std::function<bool()> Keyed(uint16_t command, std::vector<uint16_t> keys, std::vector<std::string> texts = {})
    {
        return [this, command, keys, texts] {
            Send(command);
            size_t text = 0;
            for (uint16_t k : keys) {
                if (k == 0)
                    driver->PushText(texts.at(text++));
                else
                    driver->PushKey(k);
            }
            return true;
        };
    }
    std::function<TAgendaDate()> savedToday;
};

TEST_F(GadgetCommandsTest, TheBbsPasswordStaysOutOfTheConfiguration)
{
    Start();
    Steps({
        Keys({kbEnter}),
        Keyed(cmBbsSettings, {kbDown, kbTab, 0, kbTab, 0, kbTab, 0, kbTab, 0, kbTab, 0, kbEnter},
              {"0612345678", "9600", "ATZ", "MARIO", "Segreto99"}),
        Keyed(cmSaveConfig, {kbAltX}),
    });
    app->Run();
    const std::string password = home + "/BBS.PWD";
    struct stat st {};
    ASSERT_EQ(::stat(password.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(password, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Segreto99");
    const std::vector<uint8_t> cfg = PlainConfig(home + "/VELMAR.CFG");
    const std::string plain(cfg.begin(), cfg.end());
    EXPECT_NE(plain.find("0612345678"), std::string::npos);
    EXPECT_NE(plain.find("MARIO"), std::string::npos);
    EXPECT_EQ(plain.find("Segreto99"), std::string::npos);
    EXPECT_EQ(StoredBbsSettings().Password.Text(), "");
    EXPECT_EQ(StoredBbsSettings().Port[0], 1);  // COM2

    // a new start shows the settings again, the password as asterisks
    app.reset();
    Start();
    bool shown = false, masked = false;
    Steps({
        Keys({kbEnter}),
        Keyed(cmBbsSettings, {}),
        Then([&] {
            shown = Shows("0612345678") && Shows("MARIO");
            masked = Shows("*********") && !Shows("Segreto99");
        }, {kbEsc}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(masked);
}

TEST_F(GadgetCommandsTest, TheLaunchSettingsAreKeptAndAMissingCompanionIsTold)
{
    Start();
    bool told = false;
    Steps({
        Keys({kbEnter}),
        Keyed(cmLaunchSettings, {0, kbTab, 0, kbEnter}, {"/opt/ferl7", "/nessuna/dramelix"}),
        Keyed(cmDisplayProgram, {}),
        Then([&] { told = Shows("Non trovo Dramelix"); }, {kbEnter}),
        Keys({kbAltX}),
    });
    app->Run();
    EXPECT_TRUE(told);
    EXPECT_EQ(LaunchSettings().Ferl7Dir.Text(), "/opt/ferl7");
    EXPECT_EQ(LaunchSettings().DramelixDir.Text(), "/nessuna/dramelix");
}

TEST_F(GadgetCommandsTest, TheAgendaOpensAtStartAndAsksForItsNotesAtQuit)
{
    // the agenda of the data directory, made before the start (the start would ask to make it)
    std::filesystem::create_directories(home);
    ASSERT_EQ(CreateAgendaFile(home + "/VELMAR.AGE"), TAgendaError::None);
    Shell().DesktopOptions = doAgenda | doCalculator;
    Start();
    bool opened = false, calculator = false, clock = false, asked = false;
    std::string screen;
    Steps({
        Keys({kbEnter}),
        Then([&] {
            screen = driver->Text();
            opened = FindAgendaWindow() != nullptr && Shows("10-Giu-98") && Shows("Giugno    1998");
            calculator = Shows("Calcolatore");
            clock = driver->Line(0).find("12:00:30") != std::string::npos;
        }),
        [&] {
            TAgendaWindow* w = FindAgendaWindow();
            if (!w) return true;
            w->Select();
            w->Memo->Select();
            driver->PushText("Dentista alle 9");
            driver->PushKey(kbAltX);
            return true;
        },
        Then([&] { asked = Shows("aggiornata"); }, {kbEnter}),
    });
    app->Run();
    EXPECT_TRUE(opened) << screen;
    EXPECT_TRUE(calculator);
    EXPECT_TRUE(clock) << driver->Line(0);
    EXPECT_TRUE(asked);
    TAgendaDay day;
    ASSERT_EQ(ReadAgendaDay(home + "/VELMAR.AGE", 6, 10, day), TAgendaError::None);
    EXPECT_EQ(day.Text, "Dentista alle 9");
    EXPECT_EQ(day.Year, 1998);
}

}  // namespace
