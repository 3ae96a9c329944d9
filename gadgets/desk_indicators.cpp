// The clock and the memory views of the desk.
#include "gadgets/desk_indicators.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "tv/drawbuffer.h"
#include "tv/random.h"

namespace {

// Draws the desk's clock and two memory figures, each from a replaceable source function. Update
// compares a fresh reading with the one kept from before and calls for a redraw when it differs
// enough. The memory views take their figure again inside Draw, while the clock draws the text
// that its Update prepared.
std::string RightAligned(int64_t value, size_t width)
{
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// The second field of statm is the count of resident pages; if it cannot be read the figure is 0.
int64_t ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return int64_t(resident) * int64_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::function<int64_t()>& ProgramMemoryBytes()
{
    static std::function<int64_t()> figure = ResidentBytes;
    return figure;
}

std::function<TTimeOfDay()>& TimeOfDaySource()
{
    static std::function<TTimeOfDay()> source = [] {
        const time_t t = time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return TTimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
    };
    return source;
}

THeapView::THeapView(const TRect& bounds) : TDeskIndicator(bounds) {}

uint8_t THeapView::ColourOf(int64_t bytes)
{
    constexpr int64_t mega = 1024 * 1024;
    if (bytes >= 1024 * mega) return 4;
    if (bytes >= 256 * mega) return 2;
    return 10;
}

void THeapView::Draw()
{
    // Recorded here and not in Update, so a redraw for another reason also renews the figure that
    // Update compares with.
    LastFree = ProgramMemoryBytes()();
    const uint8_t colour = uint8_t(GetColor(ColourOf(LastFree)));
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, Size.x);
    b.MoveStr(0, "\xB3 " + RightAligned(LastFree / 1024, 3) + "k RAM USATI \xB3", colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void THeapView::Update()
{
    if (ProgramMemoryBytes()() != LastFree) DrawView();
}

TFreeBytesView::TFreeBytesView(const TRect& bounds) : TDeskIndicator(bounds) {}

void TFreeBytesView::Draw()
{
    LastFree = ProgramMemoryBytes()();
    // Below(14) yields 0 to 13, shifted by one because palette entries start at 1.
    const uint8_t colour = uint8_t(GetColor(uint16_t(1 + RunTimeRandom().Below(14))));
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, Size.x);
    b.MoveStr(0, RightAligned(LastFree, 7), colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void TFreeBytesView::Update()
{
    if (ProgramMemoryBytes()() != LastFree) DrawView();
}

TClockView::TClockView(const TRect& bounds) : TDeskIndicator(bounds) {}

std::string TClockView::FormatTime(int hours, int minutes, int seconds) const
{
    char text[16];
    // The remainders keep each part to two digits, so the text stays within its buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours % 100, minutes % 100, seconds % 100);
    return text;
}

void TClockView::Draw()
{
    const uint8_t colour = uint8_t(GetColor(2));
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, Size.x);
    b.MoveStr(0, TimeText, colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void TClockView::Update()
{
    const TTimeOfDay now = TimeOfDaySource()();
    // The absolute difference lets the step from 59 to 0 count as 59; a signed one would be
    // negative and hold the clock back.
    if (std::abs(now.Seconds - int(LastSecond)) < Refresh) return;
    LastHour = uint16_t(now.Hours);
    LastMinute = uint16_t(now.Minutes);
    LastSecond = uint16_t(now.Seconds);
    TimeText = FormatTime(now.Hours, now.Minutes, now.Seconds);
    DrawView();
}
