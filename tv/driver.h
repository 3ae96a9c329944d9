// The screen and input driver behind the framework: the terminal in real use, memory in the tests.
#pragma once

#include <cstdint>

#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/screen.h"

class TDriver {
public:
    virtual ~TDriver() = default;

    // Takes over the terminal (or whatever stands for it) and gives it back.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Hands the terminal back for a while (a shell, another program) and takes it again.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // The size of the terminal in cells.
    virtual TPoint Size() = 0;
    // True once after the terminal changed its size.
    virtual bool TakeResize() = 0;
    // Shows the screen: only the cells that changed since the last call need to go out.
    virtual void Flush(const TScreen& screen) = 0;
    // Forgets what the terminal shows, so that the next Flush writes every cell.
    virtual void Invalidate() = 0;

    // Waits at most timeoutMs milliseconds (0: not at all) for a key or a mouse event.
    // Mouse events carry the buttons held and the position; the framework derives double clicks
    // and auto-repeat itself.
    virtual bool PollEvent(TEvent& event, int timeoutMs) = 0;

    virtual void Beep() = 0;
    // Whether the terminal shows colours (otherwise the monochrome palette is used).
    virtual bool HasColors() = 0;

    // Milliseconds of waiting that the driver only made as if to wait (the tests' driver, whose
    // waits come back at once): the event loop's clock counts them as time that passed.
    virtual uint64_t PretendedWaitMs() const { return 0; }
};

// The driver in use; the program sets it before building the application.
TDriver* CurrentDriver();
void SetDriver(TDriver* driver);

// The clock by which the event loop reckons its idle work, in milliseconds: the monotonic clock,
// plus the waits the driver only pretended.
uint64_t EventClockMs();
