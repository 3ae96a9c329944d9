// The configuration commands of the whole program on the memory driver: after a fresh start, saving
// the settings (1011) writes VELMAR.CFG whole, and reloading it (1012) brings the settings back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/bet_systems_app.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/system_state.h"
#include "tv/memory_driver.h"
#include "tv/run_error.h"
#include "tv/sound.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

// Runs the whole program on a memory screen with a home directory of its own, and checks how the
// configuration is saved, reloaded and missed. SetUp prepares directory, settings and driver
// before the application starts, and TearDown undoes them in an order that keeps the driver alive
// until the application has gone. Script feeds the test's steps to the driver's idle callback, so
// they run inside app->Run(), while Command hands an event straight to the application.
class ConfigCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDelaysEnabled(false);
        // The process number and the test name keep runs side by side from sharing a configuration
        // file.
        home = testing::TempDir() + "velmar-config-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home);
        setenv("VELMAR_HOME", home.c_str(), 1);
        TBetSystemsApp::ShippedDirOverride = VELMAR_BUILD_DIR "/";
        ClearGameSettings();
        driver = std::make_unique<TMemoryDriver>(80, 25);
        SetDriver(driver.get());
        app = std::make_unique<TBetSystemsApp>();
        ASSERT_TRUE(app->Start()) << app->StartError;
    }
    void TearDown() override
    {
        // The application goes first, while its driver is still installed; the global driver
        // pointer is cleared next, before the fixture frees the object.
        app.reset();
        SetDriver(nullptr);
        SetRunErrorHandler(ExitRunError);
        ClearGameSettings();
        std::filesystem::remove_all(home);
    }
    void Command(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->HandleEvent(e);
    }
    void Script(std::vector<std::function<void()>> steps)
    {
        // Queue and position are shared with the callback because it goes on being called after
        // Script has returned.
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        driver->onIdle = [queue, next] {
            // The position moves on before the step runs. A step that opens a modal box can
            // therefore idle inside it, and the next step is the one that answers the box.
            if (*next < queue->size()) (*queue)[(*next)++]();
        };
    }

    std::string home;
    std::unique_ptr<TMemoryDriver> driver;
    std::unique_ptr<TBetSystemsApp> app;
};

TEST_F(ConfigCommands, SaveAfterAFreshStartAndReload)
{
    std::string cfg = home + "/VELMAR.CFG";
    EXPECT_FALSE(std::filesystem::exists(cfg));
    bool reloadedQuietly = false;
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box
        [&] {
            GameSettings(TGame::Totocalcio).CostPerColumnText.Assign("800");
            GameSettings(TGame::Lotto).ShopNumber.Assign("4321");
            Command(cmSaveConfig);
            EXPECT_EQ(std::filesystem::file_size(cfg), 15969u);
            // Spoils both values in memory, so finding 4321 and 800 at the end proves they came
            // back from the file.
            GameSettings(TGame::Lotto).ShopNumber.Assign("0000");
            GameSettings(TGame::Totocalcio).CostPerColumnText.Assign("1");
            Command(cmLoadConfig);
            reloadedQuietly = !driver->Contains("Errore");
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
    EXPECT_TRUE(reloadedQuietly);
    EXPECT_EQ(GameSettings(TGame::Lotto).ShopNumber.Text(), "4321");
    // The test wrote the price as text; the number 800 shows that the program derived it from
    // \"800\".
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totocalcio)], 800);
}

// A first start prices a Totogol column at 800 lire, and nothing else; a configuration file keeps
// the price it holds, an empty one included.
TEST_F(ConfigCommands, AFreshStartPricesATotogolColumnAndAFileKeepsItsOwn)
{
    EXPECT_EQ(GameSettings(TGame::Totogol).CostPerColumnText.Text(), "800");
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totogol)], 800);
    EXPECT_EQ(GameSettings(TGame::Totocalcio).CostPerColumnText.Text(), "");
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totocalcio)], 0);
    Script({
        [&] { driver->PushKey(kbEnter); },  // the About box
        [&] {
            // An empty price is saved on purpose, to tell a value read from the file from the 800
            // of a first start.
            GameSettings(TGame::Totogol).CostPerColumnText.Assign("");
            Command(cmSaveConfig);
            driver->PushKey(kbAltX);
        },
    });
    app->Run();
    // Destroys the first application before the second is built, so the two do not overlap on the
    // same driver.
    app.reset();
    app = std::make_unique<TBetSystemsApp>();
    ASSERT_TRUE(app->Start()) << app->StartError;
    EXPECT_EQ(GameSettings(TGame::Totogol).CostPerColumnText.Text(), "");
    EXPECT_EQ(SystemState().CostPerColumn[size_t(TGame::Totogol)], 0);
    Script({[&] { driver->PushKey(kbEnter); }, [&] { driver->PushKey(kbAltX); }});
    app->Run();
}

TEST_F(ConfigCommands, AReloadWithoutAFileSaysSo)
{
    bool told = false;
    Script({
        [&] { driver->PushKey(kbEnter); },
        [&] { Command(cmLoadConfig); },
        [&] {
            // Read while the box is open, since Enter closes it and the text would be gone once
            // Run returns.
            told = driver->Contains("Non posso aprire il file") && driver->Contains("Errore");
            driver->PushKey(kbEnter);
        },
        [&] { driver->PushKey(kbAltX); },
    });
    app->Run();
    EXPECT_TRUE(told);
}

}  // namespace
