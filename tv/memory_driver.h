// A driver without a terminal: events are queued by the test, the screen is read back as text.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tv/driver.h"

// Thrown when the program waits for input and the test has queued none: a test never hangs.
struct TInputExhausted : std::runtime_error {
    TInputExhausted() : std::runtime_error("the program waited for input that the test did not queue") {}
};

class TMemoryDriver : public TDriver {
public:
    explicit TMemoryDriver(int width = 80, int height = 25);

    void Start() override { started = true; }
    void Stop() override { started = false; }
    void Suspend() override { ++suspendCount; }
    void Resume() override {}
    TPoint Size() override { return size_; }
    bool TakeResize() override;
    void Flush(const TScreen& screen) override;
    void Invalidate() override {}
    bool PollEvent(TEvent& event, int timeoutMs) override;
    void Beep() override { ++beepCount; }
    bool HasColors() override { return colors; }
    // Each wait that finds nothing queued counts as its time passed (a wait without end as none).
    uint64_t PretendedWaitMs() const override { return pretendedMs_; }

    // --- what the test does
    void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
    // Each character of a UTF-8 text as its key (code page 437 character, its scan code when ASCII).
    void PushText(std::string_view utf8);
    void PushMouse(uint16_t what, TPoint where, uint8_t buttons = mbLeftButton);
    // A left click: a press and a release at the same place.
    void PushClick(TPoint where);
    void PushEvent(const TEvent& event) { events_.push_back(event); }
    // Called when the program waits for input (after its idle work and drawing) and the queue is
    // empty; it may queue more events. Without one, or when it queues
    // nothing, PollEvent with a wait (of any length, or without end) throws TInputExhausted after
    // idleLimit empty polls.
    std::function<void()> onIdle;
    int idleLimit = 200;
    // The timeout of the program's last wait for input (-1: without end).
    int lastWaitMs = 0;
    void Resize(int width, int height);
    size_t Pending() const { return events_.size(); }

    // --- what the test reads (from the last Flush)
    std::string Line(int y) const;     // a row as UTF-8, the control glyphs included
    std::string Text() const;          // all rows joined by newlines, trailing blanks cut
    uint8_t AttrAt(int x, int y) const;
    uint8_t CharAt(int x, int y) const;
    // Position of a UTF-8 text on the screen, or (-1, -1).
    TPoint Find(std::string_view utf8) const;
    bool Contains(std::string_view utf8) const { return Find(utf8).x >= 0; }
    TPoint cursor{-1, -1};
    bool cursorVisible = false;

    bool started = false;
    bool colors = true;
    int beepCount = 0;
    int suspendCount = 0;
    int flushCount = 0;

private:
    TPoint size_;
    bool resized_ = false;
    int emptyPolls_ = 0;
    uint64_t pretendedMs_ = 0;
    std::deque<TEvent> events_;
    int width_ = 0;
    std::vector<TCell> cells_;
};
