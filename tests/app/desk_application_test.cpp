// The desk layer's idle work by the clock: a quiet program sleeps until the next thing it has to do
// (the saver's clock after 25 s of quiet, its delay, its redraw every 5 s, the system window after
// half a second on a game's bare desktop), and those times stay what the 5 ms polls once made them.
#include <gtest/gtest.h>

#include "app/desktop_views.h"
#include "ui/program_commands.h"
#include "core/forecast_state.h"
#include "tests/app/program_fixture.h"
#include "tv/driver.h"

namespace {

TEST(PollClock, PollsOfFiveMillisecondsFromTheTimeThatPassed)
{
    TPollClock c;
    EXPECT_EQ(c.Polls(3), 0u);
    EXPECT_EQ(c.Polls(3), 1u);  // 6 ms: one poll, 1 ms towards the next
    EXPECT_EQ(c.MsUntil(99, 101), 9u);
    EXPECT_EQ(c.MsUntil(101, 101), 0u);
    EXPECT_EQ(c.Polls(25000), 5000u);
    c.Restart();
    EXPECT_EQ(c.MsUntil(0, 5000), 25000u);
}

using DeskSleepTest = ShellProgramTest;

bool Within(int ms, int low, int high)
{
    return ms >= low && ms <= high;
}

TEST_F(DeskSleepTest, TheSaverKeepsItsTimesWhileTheQuietProgramSleeps)
{
    Start();
    // the clock of the top line wakes the program every second: without it the quiet program sleeps
    if (app->ClockView) app->ClockView->Hide();
    Steps({
        Keys({kbEnter}),
        [this] {
            // the bare desktop with nothing to do sleeps till the saver's clock is due, 25 s away
            EXPECT_TRUE(Within(driver->lastWaitMs, 24900, 25000)) << driver->lastWaitMs;
            EXPECT_EQ(app->SaverStamp, 0u);
            app->SaverDelay = 6000;  // one minute
            return true;
        },
        [this] {
            // 25 s of quiet started the saver's clock; next comes its delay
            EXPECT_EQ(app->IdleCount, SaverIdleThreshold);
            EXPECT_NE(app->SaverStamp, 0u);
            EXPECT_FALSE(app->SaverActive);
            EXPECT_TRUE(Within(driver->lastWaitMs, 59000, 60010)) << driver->lastWaitMs;
            return true;
        },
        [this] { return app->SaverActive; },
        Then([this] {
            // drawn at once, then again every 5 s
            EXPECT_TRUE(Shows("Velmar4"));
            EXPECT_TRUE(Within(driver->lastWaitMs, 4900, 5010)) << driver->lastWaitMs;
        }, {kbAltX}),
        Then([this] {
            // the key only woke the screen, and the quiet time counts from it again
            EXPECT_FALSE(app->SaverActive);
            EXPECT_FALSE(Shows("Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4▒Velmar4"));
            EXPECT_TRUE(Within(driver->lastWaitMs, 24900, 25000)) << driver->lastWaitMs;
        }, {kbAltX}),
    });
    app->Run();
}

TEST_F(DeskSleepTest, TheSystemWindowComesBackHalfASecondAfterTheDesktopGetsTheFocus)
{
    Start();
    uint64_t focused = 0;
    Steps({
        Keys({kbEnter}),
        [this] {
            // a game whose forecast is there: the window that shows it is due back on its desktop
            ForecastStates().ForecastState[1] = 1;
            Post(cmSelectTotocalcio);
            return true;
        },
        Keys({kbF10}),
        Then([this] {
            // a menu has the focus: the window goes
            EXPECT_FALSE(MainSystemWindow()->GetState(sfVisible));
        }, {kbEsc}),
        [&] {
            focused = EventClockMs();
            EXPECT_FALSE(MainSystemWindow()->GetState(sfVisible));
            EXPECT_LE(driver->lastWaitMs, 505);
            return true;
        },
        [&] {
            if (!MainSystemWindow()->GetState(sfVisible)) {
                EXPECT_LE(driver->lastWaitMs, 505);
                return false;
            }
            uint64_t took = EventClockMs() - focused;
            EXPECT_GE(took, 450u);
            // the clock is the machine's: a loaded machine may add a few tenths, never the 5.5 s of
            // the old counted polls
            EXPECT_LE(took, 1500u);
            // once it shows, nothing brings the program back for it: the saver's clock is next
            EXPECT_GT(driver->lastWaitMs, 20000);
            driver->PushKey(kbAltX);
            return true;
        },
    });
    app->Run();
    ForecastStates().ForecastState[1] = 0;
}

}  // namespace
