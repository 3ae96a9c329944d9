// Scroll bars.
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/stream.h"

namespace {

// Draws a bar and turns mouse presses and keys into a new Value. The setters and the event handler
// all end in SetParams, which clamps Value to the range, redraws when something visible changed
// and tells the owner through ScrollDraw only when Value itself moved. GetPos maps Value to a cell
// of the bar, and the end of a thumb drag maps a cell back to a value.
constexpr std::array<uint8_t, 5> kVChars{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};  // ▲ ▼ ▒ ■ ▓
constexpr std::array<uint8_t, 5> kHChars{0x11, 0x10, 0xB1, 0xFE, 0xB2};  // ◄ ► ▒ ■ ▓

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds)
{
    if (Size.x == 1) {
        // A vertical bar moves with its owner's right edge and stretches in height; a horizontal
        // one follows the bottom edge and stretches in width.
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = kVChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = kHChars;
    }
}

TScrollBar::TScrollBar(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    Value = s.ReadI16();
    Min = s.ReadI16();
    Max = s.ReadI16();
    PgStep = s.ReadI16();
    ArStep = s.ReadI16();
    s.Read(Chars.data(), Chars.size());
}

void TScrollBar::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteI16(Value);
    s.WriteI16(Min);
    s.WriteI16(Max);
    s.WriteI16(PgStep);
    s.WriteI16(ArStep);
    s.Write(Chars.data(), Chars.size());
}

const TPalette& TScrollBar::GetPalette() const
{
    // page area, arrows, thumb
    static const TPalette p = MakePalette({4, 5, 5});
    return p;
}

int TScrollBar::GetSize() const
{
    int s = Size.x == 1 ? Size.y : Size.x;
    // Two arrows and one cell between them are the least a bar is reckoned with, so GetSize() - 3
    // is never negative.
    return std::max(s, 3);
}

int TScrollBar::GetPos() const
{
    int r = Max - Min;
    // With an empty range there is nothing to divide by; the thumb position is then the first cell
    // after the arrow.
    if (r == 0) return 1;
    // Rounds to the nearest cell. With length 12, range 0..100 and Value 50: (50 x 9 + 50) / 100 +
    // 1 = 6, within the thumb's cells 1..10.
    return int((long(Value - Min) * (GetSize() - 3) + r / 2) / r) + 1;
}

void TScrollBar::Draw()
{
    DrawPos(GetPos());
}

void TScrollBar::DrawPos(int pos)
{
    int s = GetSize() - 1;
    TDrawBuffer b;
    b.MoveChar(0, Chars[0], uint8_t(GetColor(2)), 1);
    if (Max == Min) {
        b.MoveChar(1, Chars[4], uint8_t(GetColor(1)), s - 1);
    } else {
        b.MoveChar(1, Chars[2], uint8_t(GetColor(1)), s - 1);
        b.MoveChar(pos, Chars[3], uint8_t(GetColor(3)), 1);
    }
    b.MoveChar(s, Chars[1], uint8_t(GetColor(2)), 1);
    // a vertical bar takes the buffer one cell a row
    WriteBuf(0, 0, Size.x, Size.y, b);
}

void TScrollBar::Clicked()
{
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
}

void TScrollBar::ScrollDraw()
{
    Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part)
{
    // Bit 0 of a part number means forward and bit 1 means a page; the 4 that marks a vertical
    // part plays no role. So sbPageUp (6) gives -PgStep and sbDownArrow (5) gives +ArStep.
    int step = (part & 1) ? 1 : -1;
    return (part & 2) ? step * PgStep : step * ArStep;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep)
{
    // Callers may pass a maximum below the minimum, as TScroller::SetLimit does when the whole
    // area fits its view; the range then shrinks to min alone.
    if (max < min) max = min;
    value = std::clamp(value, min, max);
    int old = Value;
    if (old != value || Min != min || Max != max) {
        // Stored before the redraw and the broadcast, because both the drawing and the views that
        // are told read these fields.
        Value = int16_t(value);
        Min = int16_t(min);
        Max = int16_t(max);
        DrawView();
        if (old != value) ScrollDraw();
    }
    PgStep = int16_t(pgStep);
    ArStep = int16_t(arStep);
}

void TScrollBar::SetRange(int min, int max)
{
    SetParams(Value, min, max, PgStep, ArStep);
}

void TScrollBar::SetStep(int pgStep, int arStep)
{
    SetParams(Value, Min, Max, pgStep, arStep);
}

void TScrollBar::SetValue(int value)
{
    SetParams(value, Min, Max, PgStep, ArStep);
}

void TScrollBar::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    bool vertical = Size.x == 1;
    if (event.What == evMouseDown) {
        Clicked();
        TRect extent = GetExtent();
        // A mouse one cell off the bar still counts as on it.
        extent.Grow(1, 1);
        int p = GetPos();
        int s = GetSize() - 1;
        auto partAt = [&](TPoint mouse) {
            if (!extent.Contains(mouse)) return -1;
            int mark = vertical ? mouse.y : mouse.x;
            if (mark == p) return int(sbIndicator);
            // With the last cell s = 9 and the thumb at 4, cell 0 is the back arrow, 2 the page
            // area before the thumb, 6 the one after it and 9 the forward arrow. Adding 4 gives
            // the vertical names.
            int part = mark < 1 ? sbLeftArrow : mark < p ? sbPageLeft : mark < s ? sbPageRight : sbRightArrow;
            return vertical ? part + 4 : part;
        };
        int clickPart = partAt(MakeLocal(event.Where));
        if (clickPart != sbIndicator) {
            // steps once at the press and again at each auto repeat while the mouse stays on the part
            do {
                if (partAt(MakeLocal(event.Where)) == clickPart) SetValue(Value + ScrollStep(clickPart));
                // partAt sees p by reference: once the thumb arrives under the mouse, the part
                // there is sbIndicator and the paging stops, though the button is still held.
                p = GetPos();
            } while (MouseEvent(event, evMouseAuto));
        } else {
            // While the thumb is dragged only its drawing moves; Value is set once, at release.
            // Off the bar the thumb jumps back to where Value puts it, and a release there changes
            // nothing.
            bool tracking = false;
            do {
                TPoint mouse = MakeLocal(event.Where);
                tracking = extent.Contains(mouse);
                int i;
                if (tracking) {
                    i = vertical ? mouse.y : mouse.x;
                    i = std::clamp(i, 1, std::max(s - 1, 1));
                } else {
                    i = GetPos();
                }
                if (i != p) {
                    DrawPos(i);
                    p = i;
                }
            } while (MouseEvent(event, evMouseMove));
            // Needs a bar of at least 4 cells, so that the divisor, the number of steps between
            // thumb cells, is not 0. With length 12, range 0..100 and the thumb at 6: (5 x 100 +
            // 4) / 9 = 56.
            if (tracking && s > 2) {
                s -= 2;
                SetValue(int((long(p - 1) * (Max - Min) + s / 2) / s) + Min);
            }
        }
        ClearEvent(event);
    } else if (event.What == evKeyDown && (State & sfVisible)) {
        // Here sbIndicator means that the key names no step, and i already holds the target. Keys
        // not listed return with the event uncleared, so other views can still take it.
        int clickPart = sbIndicator;
        int i = Value;
        uint16_t key = CtrlToArrow(event.KeyCode);
        if (!vertical) {
            switch (key) {
            case kbLeft: clickPart = sbLeftArrow; break;
            case kbRight: clickPart = sbRightArrow; break;
            case kbCtrlLeft: clickPart = sbPageLeft; break;
            case kbCtrlRight: clickPart = sbPageRight; break;
            case kbHome: i = Min; break;
            case kbEnd: i = Max; break;
            default: return;
            }
        } else {
            switch (key) {
            case kbUp: clickPart = sbUpArrow; break;
            case kbDown: clickPart = sbDownArrow; break;
            case kbPgUp: clickPart = sbPageUp; break;
            case kbPgDn: clickPart = sbPageDown; break;
            case kbCtrlPgUp: i = Min; break;
            case kbCtrlPgDn: i = Max; break;
            default: return;
            }
        }
        Clicked();
        if (clickPart != sbIndicator) i = Value + ScrollStep(clickPart);
        SetValue(i);
        ClearEvent(event);
    }
}
