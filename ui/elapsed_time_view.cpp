// The elapsed-time view.
#include "ui/elapsed_time_view.h"

#include <cstdio>

#include "tv/clock.h"
#include "tv/drawbuffer.h"
#include "tv/palette.h"

// Remembers the clock at its making and shows the time passed since then. The text is worked out
// in Update and merely written in Draw, so a repaint does not advance the time; the owner of the
// view has to call Update for that.
TElapsedTimeView::TElapsedTimeView(const TRect& bounds) : TView(bounds)
{
    StartHundredths = Hundredths();
    Text = ElapsedText(0);
}

std::string TElapsedTimeView::ElapsedText(uint64_t h)
{
    char text[32];
    // 366150 hundredths give "01:01:01.50". The hours start again at 00 after 99, which keeps the
    // text at 11 characters.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", unsigned(h / 360000 % 100), unsigned(h / 6000 % 60),
                  unsigned(h / 100 % 60), unsigned(h % 100));
    return text;
}

const TPalette& TElapsedTimeView::GetPalette() const
{
    // the static texts' colour of the window it stands in
    static const TPalette p = MakePalette({6});
    return p;
}

void TElapsedTimeView::Draw()
{
    TDrawBuffer b;
    const uint8_t color = uint8_t(GetColor(1));
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, Text, color);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TElapsedTimeView::Update()
{
    const uint64_t now = Hundredths();
    // A clock reading before the start shows zero, where the unsigned difference would wrap to a
    // huge time.
    Text = ElapsedText(now >= StartHundredths ? now - StartHundredths : 0);
    DrawView();
}
