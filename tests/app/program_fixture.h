// The whole program on the memory driver for the tests of the shell: a data directory of the test's
// own, and steps that run each time the program waits for input (a step may wait by answering false).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bet_systems_app.h"
#include "core/game_settings.h"
#include "tests/support/steady_desk_indicators.h"
#include "tv/memory_driver.h"
#include "tv/run_error.h"
#include "tv/sound.h"
#include "ui/shell_state.h"

class ShellProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDelaysEnabled(false);
        home = testing::TempDir() + "velmar-shell-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home);
        setenv("VELMAR_HOME", home.c_str(), 1);
        TBetSystemsApp::ShippedDirOverride = VELMAR_BUILD_DIR "/";
        Shell().MenuStaysOpen = false;
        Shell().DesktopOptions = 0;
        for (TGame g : AllGames) savedSettings[GameNumber(g) - 1] = GameSettings(g);
    }
    void TearDown() override
    {
        app.reset();
        SetDriver(nullptr);
        SetRunErrorHandler(ExitRunError);
        Shell().MenuStaysOpen = false;
        Shell().DesktopOptions = 0;
        // the start set each game's directories in this test's data directory: the next test
        // finds the settings it would have found alone
        for (TGame g : AllGames) GameSettings(g) = savedSettings[GameNumber(g) - 1];
        std::filesystem::remove_all(home);
    }
    template <class TApp = TBetSystemsApp>
    void Start(int width = 80, int height = 25)
    {
        driver = std::make_unique<TMemoryDriver>(width, height);
        driver->idleLimit = 2000;
        SetDriver(driver.get());
        app = std::make_unique<TApp>();
        ASSERT_TRUE(app->Start()) << app->StartError;
    }
    // Each step runs when the program waits for input; one that answers false runs again next time.
    void Steps(std::vector<std::function<bool()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<bool()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        driver->onIdle = [queue, next] {
            if (*next < queue->size() && (*queue)[*next]()) ++*next;
        };
    }
    // A step that presses keys.
    std::function<bool()> Keys(std::vector<uint16_t> keys)
    {
        return [this, keys] {
            for (uint16_t k : keys) driver->PushKey(k);
            return true;
        };
    }
    // A step that checks something, then presses keys.
    std::function<bool()> Then(std::function<void()> check, std::vector<uint16_t> keys = {})
    {
        return [this, check, keys] {
            check();
            for (uint16_t k : keys) driver->PushKey(k);
            return true;
        };
    }
    // A step that lets the program idle n times.
    std::function<bool()> Idles(int n)
    {
        auto count = std::make_shared<int>(0);
        return [count, n] { return ++*count > n; };
    }
    // A command as the menus give it, in turn with the keys queued after it (Post puts it before
    // everything queued).
    void Send(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        driver->PushEvent(e);
    }
    void Post(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->PutEvent(e);
    }
    bool Shows(const char* text) { return driver->Contains(text); }

    std::string home;
    TSteadyDeskIndicators steadyIndicators;
    std::unique_ptr<TMemoryDriver> driver;
    std::unique_ptr<TBetSystemsApp> app;
    std::array<TGameSettingsRecord, GameCount> savedSettings;
};
