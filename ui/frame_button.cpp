// The framed buttons.
#include "ui/frame_button.h"

#include <algorithm>

#include "tv/drawbuffer.h"
#include "tv/stream.h"

// Draws buttons as boxes and runs their mouse tracking. HandleEvent sets Down while the held mouse
// is over the button and redraws at each change; the Draw methods read Down to swap the light and
// dark edge colours. GetFrameChars lets a subclass choose the box, and DrawTitle fills the inside
// of one row, so it must run after the frame has been written.
const TFrameChars DoubleFrameChars = {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xBA, 0xCD, 0xCD};
const TFrameChars SingleFrameChars = {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xB3, 0xC4, 0xC4};

namespace {

constexpr size_t kMaxTitle = 80;
constexpr char kLineBreak = '\r';

}  // namespace

TFrameButton::TFrameButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TButton(bounds, title.substr(0, std::min(title.size(), kMaxTitle)), command, flags)
{
}

TFrameButton::TFrameButton(StreamableInit, TStream& s) : TButton(streamableInit, s) {}

TFrameChars TFrameButton::GetFrameChars()
{
    // Down is tested first, so a focused button loses its double frame while held.
    if (Down) return SingleFrameChars;
    return (State & sfSelected) ? DoubleFrameChars : SingleFrameChars;
}

void TFrameButton::Draw()
{
    TFrameChars chars = GetFrameChars();
    // a pair is (normal, highlight) as palette entries of the button
    auto pair = [this](uint8_t normal, uint8_t highlight) { return GetColor(uint16_t(highlight << 8 | normal)); };
    uint16_t color;
    // The order decides: disabled hides the other states, and the default colouring shows only
    // while the button is not selected.
    if (State & sfDisabled)
        color = pair(4, 4);
    else if (!(State & sfSelected) && AmDefault)
        color = pair(6, 5);
    else if (State & sfSelected)
        color = pair(6, 6);
    else
        color = pair(3, 5);
    uint8_t light = uint8_t(GetColor(Down ? 2 : 1));
    uint8_t dark = uint8_t(GetColor(Down ? 1 : 2));
    int w = Size.x;
    TDrawBuffer b;
    b.MoveChar(0, chars[6], light, w);
    b.MoveChar(0, chars[0], light, 1);
    b.MoveChar(w - 1, chars[1], dark, 1);
    WriteLine(0, 0, w, 1, b);
    b.MoveChar(0, chars[7], dark, w);
    b.MoveChar(0, chars[2], light, 1);
    b.MoveChar(w - 1, chars[3], dark, 1);
    WriteLine(0, Size.y - 1, w, 1, b);
    b.MoveChar(0, ' ', light, w);
    b.MoveChar(0, chars[4], light, 1);
    b.MoveChar(w - 1, chars[5], dark, 1);
    // One buffer serves all the middle rows; at height 2 there are none.
    if (Size.y > 2) WriteLine(0, 1, w, Size.y - 2, b);

    size_t brk = Title.find(kLineBreak);
    if (brk != std::string::npos) {
        // With Size.y 4 the two lines go on rows 1 and 2.
        int y = (Size.y - 1) / 2;
        DrawTitle(std::string_view(Title).substr(0, brk), color, y);
        DrawTitle(std::string_view(Title).substr(brk + 1), color, y + 1);
    } else {
        DrawTitle(Title, color, Size.y / 2);
    }
}

void TFrameButton::DrawTitle(std::string_view text, uint16_t color, int y)
{
    text = text.substr(0, std::min(text.size(), kMaxTitle));
    int inner = Size.x - 2;
    if (inner <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(color), inner);
    // CStrLen leaves out the tildes that mark the hot key: 5 visible characters in 10 cells start
    // at 2. A caption wider than the box starts at 0.
    int x = (Flags & bfLeftJust) ? 0 : std::max(0, (inner - CStrLen(text)) / 2);
    b.MoveCStr(x, text, color);
    WriteLine(1, y, inner, 1, b);
}

void TFrameButton::HandleEvent(TEvent& event)
{
    if (event.What == evMouseDown) {
        // A cleared event no longer reads as evMouseDown, so the tracking below is skipped; that
        // is why What is tested again.
        if (!MouseInView(event.Where))
            ClearEvent(event);
        else if (Flags & bfGrabFocus)
            TView::HandleEvent(event);
    }
    if (event.What == evMouseDown) {
        // a disabled button's command must not be sent: it only takes the press away
        bool enabled = !(State & sfDisabled);
        Down = false;
        do {
            bool inside = enabled && MouseInView(event.Where);
            // Redraws only when the pointer crosses the button's edge, not at every move.
            if (inside != Down) {
                Down = inside;
                DrawView();
            }
        } while (MouseEvent(event, evMouseMove));
        // Down still holds the last position seen in the loop, so leaving the button before
        // release cancels the press. It is reset before Press so that a redraw during the command
        // shows the button raised.
        if (Down) {
            Down = false;
            Press();
            DrawView();
        }
        // Keeps TButton from handling the same press a second time; other events still reach it
        // below.
        ClearEvent(event);
    }
    TButton::HandleEvent(event);
}

const TPalette& TToolBarButton::GetPalette() const
{
    static const TPalette p = MakePalette({11, 10, 10, 13, 10, 10, 10, 15});
    return p;
}

TFrameChars TToolBarButton::GetFrameChars()
{
    return SingleFrameChars;
}

void TToolBarButton::Draw()
{
    size_t brk = Title.find(kLineBreak);
    int lines = brk == std::string::npos ? 1 : 2;
    // A one-line caption at height 1, or a two-line one at height 2, takes the path below.
    if (Size.y > lines) {
        TFrameButton::Draw();
        return;
    }
    // no room for the top and bottom lines: the side lines alone mark the button, lit while held
    TFrameChars chars = GetFrameChars();
    // Entries 3 and 5 both map to 10 in this palette, so the hot key looks like the rest; entry 4
    // gives 13 for disabled text.
    uint16_t color = (State & sfDisabled) ? GetColor(0x0404) : GetColor(0x0503);
    uint8_t light = uint8_t(GetColor(Down ? 2 : 1));
    uint8_t dark = uint8_t(GetColor(Down ? 1 : 2));
    TDrawBuffer b;
    // Only the two side cells are set here; DrawTitle then fills the cells between them.
    b.MoveChar(0, chars[4], light, 1);
    b.MoveChar(Size.x - 1, chars[5], dark, 1);
    WriteLine(0, 0, Size.x, Size.y, b);
    if (lines == 2) {
        DrawTitle(std::string_view(Title).substr(0, brk), color, 0);
        if (Size.y > 1) DrawTitle(std::string_view(Title).substr(brk + 1), color, 1);
    } else {
        DrawTitle(Title, color, 0);
    }
}
