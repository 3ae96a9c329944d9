// The base of the windows that the heartbeat of the desk layer drives: every idle call, every tick and
// about once a second the desktop is told, and such a window answers with its operation.
#pragma once

#include "tv/window.h"

// The broadcasts of the desk's heartbeat: every idle call, every tick, about once a second.
enum : uint16_t {
    cmIdleTick = 17000,
    cmClockTick = 17001,
    cmSecondTick = 17002,
};

class TTimerWindow : public TWindow {
public:
    // The title is cut to its first 80 characters.
    TTimerWindow(const TRect& bounds, std::string_view title, int16_t number);
    // Stream form: the window's.
    TTimerWindow(StreamableInit, TStream& s) : TWindow(streamableInit, s) {}

    // The window's handling, then the broadcasts cmIdleTick, cmClockTick and cmSecondTick call the
    // operation of the same name.
    void HandleEvent(TEvent& event) override;
    virtual void IdleTick() {}
    virtual void ClockTick() {}
    virtual void SecondTick() {}
};
