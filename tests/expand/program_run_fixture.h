// The whole program on the memory driver for the tests of a sign game's run: a data directory of the
// test's own, Totocalcio current at 250 lire a column, and the user's steps, each run at the first
// wait for input at which its condition holds.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/bet_systems_app.h"
#include "tests/support/steady_desk_indicators.h"
#include "conditions/compiled_links.h"
#include "conditions/condition_store_services.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/system_state.h"
#include "expand/presence_tests_1x2.h"
#include "expand/sign_conditions.h"
#include "expand/expansion_progress_window.h"
#include "expand/expansion_run.h"
#include "expand/expansion_settings.h"
#include "tv/desktop.h"
#include "tv/memory_driver.h"
#include "tv/sound.h"
#include "ui/click_button.h"
#include "ui/shell_state.h"

constexpr uint16_t kbSpace = 0x3920;

struct Step {
    std::function<bool()> Ready;
    std::function<void()> Act;
};

inline Step When(std::function<bool()> ready, std::function<void()> act)
{
    return {std::move(ready), std::move(act)};
}

inline Step Then(std::function<void()> act)
{
    return {[] { return true; }, std::move(act)};
}

inline std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a run leaves behind in the program-wide state (the conditions entered and compiled, the
// forecast, the Links, the run's counters and results), put back as at start-up, so that each test
// begins from an empty system whatever ran before it.
inline void ResetProgramStateOfRuns()
{
    for (TGame g : AllGames) {
        Shell().CurrentGame = g;
        DisposeConditionObjects(g);
        ClearConditionStates(g);
    }
    Shell().CurrentGame = TGame::None;
    ForecastStates() = TForecastStates{};
    LinkCounts() = TLinkCounts{};
    CompiledLinks() = TCompiledLinkTables{};
    CompiledPresences1X2() = TCompiledPresences1X2{};
    CompiledCPDFormula1X2() = TCompiledCPDFormula1X2{};
    ExpansionState().ResetExpansionState();
    ExpansionState().Switches = ExpansionSwitches{};
    ExpansionResults() = TExpansionResults{};
}

class SignGameRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTests = ConditionTestTable1X2();
        savedPartTests = PartTestTable1X2();
        for (TGame g : AllGames) savedSettings[GameNumber(g) - 1] = GameSettings(g);
        ResetProgramStateOfRuns();
        SetDelaysEnabled(false);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        home = testing::TempDir() + "velmar-" + test->test_suite_name() + "-" + std::to_string(getpid()) + "-" +
               test->name();
        std::filesystem::remove_all(home);
        setenv("VELMAR_HOME", home.c_str(), 1);
        TBetSystemsApp::ShippedDirOverride = VELMAR_BUILD_DIR "/";
        driver = std::make_unique<TMemoryDriver>(80, 25);
        // Waiting for the loops costs a poll now and then: a failing step still ends the test.
        driver->idleLimit = 4000;
        SetDriver(driver.get());
        app = std::make_unique<TBetSystemsApp>();
        ASSERT_TRUE(app->Start()) << app->StartError;
        Shell().CurrentGame = TGame::Totocalcio;
        SystemState().CostPerColumn[1] = 250;
        ExpansionResults() = TExpansionResults{};
    }
    void TearDown() override
    {
        app.reset();
        SetDriver(nullptr);
        std::filesystem::remove_all(home);
        ResetProgramStateOfRuns();
        ConditionTestTable1X2() = savedTests;
        PartTestTable1X2() = savedPartTests;
        // the start set each game's directories in this test's data directory
        for (TGame g : AllGames) GameSettings(g) = savedSettings[GameNumber(g) - 1];
    }

    void Options(TGame game, uint16_t options, const char* shares = "1")
    {
        TExpansionSettingsRecord r;
        r.ExpansionOptions = options;
        r.BlockLimit.Set("409");
        r.ShareCount.Set(shares);
        StoreExpansionSettings(game, r);
    }
    // A command as the menus give it, in turn with the keys queued after it.
    void Command(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        driver->PushEvent(e);
    }
    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys)
            driver->PushKey(k);
    }
    void Text(std::string_view text) { driver->PushText(text); }
    bool Shows(const char* utf8) const { return driver->Contains(utf8); }

    // Runs the steps, then leaves the program.
    void Run(std::vector<Step> steps)
    {
        steps.insert(steps.begin(), Then([this] { driver->PushKey(kbEnter); }));  // the About box
        steps.push_back(Then([this] {
            SystemState().SystemSavedFlags.fill(true);
            driver->PushKey(kbAltX);
        }));
        auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        driver->onIdle = [queue, next] {
            if (*next < queue->size() && (*queue)[*next].Ready())
                (*queue)[(*next)++].Act();
        };
        try {
            app->Run();
        } catch (const TInputExhausted&) {
            ADD_FAILURE() << "step " << *next << " never came; the screen:\n" << driver->Text();
        }
        EXPECT_EQ(*next, queue->size()) << "a step never came";
    }

    static TExpansionProgressWindow* ProgressWindow()
    {
        if (!TProgram::Desktop)
            return nullptr;
        for (TView* v : TProgram::Desktop->Subviews())
            if (auto* w = dynamic_cast<TExpansionProgressWindow*>(v))
                return w;
        return nullptr;
    }
    static bool RunFinished()
    {
        TExpansionProgressWindow* w = ProgressWindow();
        return w && w->Button->Title == "O~K~";
    }

    std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> savedTests;
    std::array<PartTestSlot1X2, PartTestSlotCount1X2> savedPartTests;
    std::array<TGameSettingsRecord, GameCount> savedSettings;
    std::string home;
    TSteadyDeskIndicators steadyIndicators;
    std::unique_ptr<TMemoryDriver> driver;
    std::unique_ptr<TBetSystemsApp> app;
};
