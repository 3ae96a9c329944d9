// The timer-driven window answers the three heartbeat broadcasts with its operations, and keeps at
// most 80 characters of its title.
#include <gtest/gtest.h>

#include "tests/tv/test_app.h"
#include "ui/timer_window.h"

namespace {

struct TCountingWindow : TTimerWindow {
    using TTimerWindow::TTimerWindow;
    void IdleTick() override { ++idle; }
    void ClockTick() override { ++clock; }
    void SecondTick() override { ++second; }
    int idle = 0, clock = 0, second = 0;
};

TEST(TimerWindow, EachBroadcastCallsItsTick)
{
    TTestScreen t;
    auto* w = new TCountingWindow(TRect(10, 5, 40, 12), std::string(100, 'T'), wnNoNumber);
    TProgram::Desktop->Insert(w);
    EXPECT_EQ(w->Title.size(), 80u);
    for (uint16_t command : {uint16_t(cmIdleTick), uint16_t(cmIdleTick), uint16_t(cmClockTick), uint16_t(cmSecondTick)})
        Message(TProgram::Desktop, evBroadcast, command, nullptr);
    EXPECT_EQ(w->idle, 2);
    EXPECT_EQ(w->clock, 1);
    EXPECT_EQ(w->second, 1);
    delete w;
}

}  // namespace
