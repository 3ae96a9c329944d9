// The timer-driven window.
#include "ui/timer_window.h"

// Turns heartbeat broadcasts into virtual calls, for which evBroadcast must be in the window's
// event mask.
TTimerWindow::TTimerWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TWindow(bounds, title.substr(0, 80), number)
{
    EventMask |= evBroadcast;
}

void TTimerWindow::HandleEvent(TEvent& event)
{
    TWindow::HandleEvent(event);
    // Ticks are not cleared here, so one broadcast can serve several windows.
    if (event.What != evBroadcast) return;
    switch (event.Command) {
    case cmIdleTick: IdleTick(); break;
    case cmClockTick: ClockTick(); break;
    case cmSecondTick: SecondTick(); break;
    default: break;
    }
}
