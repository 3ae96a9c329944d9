// The one-line views the desk keeps on screen: the clock, and the program's memory in kilobytes and in
// bytes. The idle step calls their Update; each redraws only when what it shows has changed. There
// is no free heap to show on this system: the memory views show what the program itself uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/view.h"

class TDeskIndicator : public TView {
public:
    using TView::TView;
    virtual void Update() = 0;
};

// The memory the program holds now, in bytes (its resident pages); tests put their own figure.
std::function<int64_t()>& ProgramMemoryBytes();

// "│ nnnk RAM USATI │": colour 10 below 256 MB, 2 from 256 MB, 4 from 1 GB.
class THeapView : public TDeskIndicator {
public:
    explicit THeapView(const TRect& bounds);
    void Draw() override;
    void Update() override;
    static uint8_t ColourOf(int64_t bytes);

    int64_t LastFree = 0;  // the figure when the view was last drawn
};

// The bytes right-aligned in 7 characters, in a colour 1..14 drawn anew at every redraw.
class TFreeBytesView : public TDeskIndicator {
public:
    explicit TFreeBytesView(const TRect& bounds);
    void Draw() override;
    void Update() override;

    int64_t LastFree = 0;
};

// hh:mm:ss in colour 2, redrawn when the seconds have moved by Refresh.
class TClockView : public TDeskIndicator {
public:
    explicit TClockView(const TRect& bounds);
    void Draw() override;
    void Update() override;
    virtual std::string FormatTime(int hours, int minutes, int seconds) const;

    uint8_t Refresh = 1;
    uint16_t LastHour = 0, LastMinute = 0, LastSecond = 0;
    std::string TimeText;
};

// The time of day the clock reads; tests put their own.
struct TTimeOfDay {
    int Hours = 0, Minutes = 0, Seconds = 0;
};
std::function<TTimeOfDay()>& TimeOfDaySource();
