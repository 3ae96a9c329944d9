// The desk layer between the framework's application and the program's: the heartbeat of timer
// broadcasts, the screen saver, the polling of the print spooler and the out-of-memory report.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tv/program.h"
#include "ui/timer_window.h"

enum : uint16_t {
    cmStartSaver = 65534,
    cmStopSaver = 65535,
};

// Quiet event polls after which the saver's delay starts to count.
constexpr uint32_t SaverIdleThreshold = 5000;

// The program once counted quiet polls of the event loop, each a wait of 5 ms, and its thresholds
// are in that unit (101 polls bring back the system window, 5,000 start the saver's clock). The
// loop now sleeps as long as it can, so the polls are reckoned from the time that passed.
class TPollClock {
public:
    static constexpr uint32_t PollMs = 5;
    // The polls that ms more milliseconds complete; what is left of a poll counts next time.
    uint32_t Polls(uint64_t ms);
    // Milliseconds until a count of polls reaches target, with what is already counted of the next.
    uint64_t MsUntil(uint32_t count, uint32_t target) const;
    void Restart() { carryMs_ = 0; }

private:
    uint64_t carryMs_ = 0;
};
// A saver delay that never comes.
constexpr uint32_t SaverNever = 2000000000;

class TDeskApplication : public TApplication {
public:
    void Init() override;
    void GetEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    // The next thing due among the saver's clock, the saver's drawing, the clock of the top line,
    // the spooler's polls and the ticks of the timer windows.
    int IdleWaitMs() override;
    void OutOfMemory() override;
    // Draws the running saver; called when it is due.
    virtual void ShowScreenSaver() = 0;
    // An event that no view of the program's own loop took, before it is dropped.
    virtual void TakeUntakenEvent(const TEvent&) {}
    void DrawTextScreenSaver();

    // The desk commands: colours (1008), mouse options (1009), video mode (101), change of directory
    // (2107), a new reminder (8004), the screen-saver settings (8005).
    void EditColors();
    void EditMouseOptions();
    void EditVideoMode();
    void ChangeDirectory();
    void AddReminder();
    void EditScreenSaver();
    // Loads a screen font of the program's (read and checked: a terminal cannot take one) and takes
    // the screen again as the terminal has it.
    void LoadScreenFont(const std::string& fileName);
    // The clock on the last columns of the top line and the free-memory view before it.
    void PlaceTopLineViews();

    uint32_t SaverStamp = 0;
    uint32_t SaverDrawStamp = 0;
    uint32_t SaverDelay = 0;
    uint32_t SaverRedrawInterval = 500;
    bool SaverActive = false;
    bool SaverEnabled = false;
    uint32_t IdleCount = 0;
    std::array<std::string, 9> SaverLines;
    uint16_t SaverKind = 0;
    TView* ClockView = nullptr;
    TView* HeapView = nullptr;
    TView* FreeBytesView = nullptr;

    uint32_t LastBiosTick = 0;
    uint8_t TickBroadcastCount = 0;
    uint8_t SaverTuneIndex = 0;

protected:
    // The time since the idle call before the one running (0 for the first), and since the last one.
    uint64_t IdleGapMs() const { return idleGapMs_; }
    uint64_t MsSinceIdle() const;
    // The saver's quiet time begins again now: what ran meanwhile (the display program) was no
    // quiet time of the program's.
    void RestartQuietTime();

private:
    // When the fetch that runs began, by the event loop's clock.
    uint64_t fetchStartMs_ = 0;
    uint64_t lastIdleMs_ = 0;
    uint64_t idleGapMs_ = 0;
    TPollClock quietPolls_;
    TPollClock spoolerPolls_;
};

// The video-mode dialog's choice for a screen mode, and back: the mode and whether the decorative
// font is loaded. A terminal without colours has no 43/50-line mode nor decorative font.
struct TVideoMode {
    uint16_t ScreenMode;
    bool DecorativeFont;
};
uint16_t VideoModeChoice(uint16_t screenMode, bool fontLoaded);
TVideoMode VideoModeOfChoice(uint16_t choice, uint16_t screenMode, bool colourTerminal);

// The saver dialog's record of the saver settings, and the delay its minutes give: "0" (or nothing
// that counts) never starts the saver.
struct TScreenSaverRecord;
TScreenSaverRecord ScreenSaverRecordOf(uint32_t delay, const std::array<std::string, 9>& lines, uint16_t kind);
uint32_t SaverDelayOfMinutes(const std::string& minutes);

// Hundredths of a second since midnight, local time.
uint32_t TimeOfDayHundredths();
// Writes a text on the screen at a column and row counted from 1, in a colour, outside the views.
void WriteScreenAt(int column, int row, std::string_view text, uint8_t colour);
