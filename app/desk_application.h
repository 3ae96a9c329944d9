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
// A saver delay that never comes.
constexpr uint32_t SaverNever = 2000000000;

class TDeskApplication : public TApplication {
public:
    void Init() override;
    void GetEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    void OutOfMemory() override;
    // Draws the running saver; called when it is due.
    virtual void ShowScreenSaver() = 0;
    void DrawTextScreenSaver();

    // The desk commands: colours (1008), mouse options (1009), video mode (101), change of directory
    // (2107), a new reminder (8004), the screen-saver settings (8005).
    void EditColors();
    void EditMouseOptions();
    void EditVideoMode();
    void ChangeDirectory();
    void AddReminder();
    void EditScreenSaver();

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
};

// Hundredths of a second since midnight, local time.
uint32_t TimeOfDayHundredths();
// Plays one phrase of the saver's tunes (silent here: the terminal has no speaker).
void PlayScreenSaverTune(uint8_t index);
// Writes a text on the screen at a column and row counted from 1, in a colour, outside the views.
void WriteScreenAt(int column, int row, std::string_view text, uint8_t colour);
