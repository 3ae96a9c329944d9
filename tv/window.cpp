// Windows.
#include "tv/window.h"

#include "tv/frame.h"
#include "tv/palettes.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

// Runs a framed window that drags, closes and zooms itself on commands and lets Tab and Shift-Tab
// walk its subviews. Events pass through the group first, so the window acts on what its subviews
// leave. Flags counts twice: for which of resize, close and zoom are enabled when the window is
// selected, and for which of them HandleEvent obeys. ZoomRect carries the bounds from one Zoom to
// the next. Store and the stream constructor must keep the same field order.
TPoint TWindow::MinWinSize{16, 6};

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(title)
{
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = new TFrame(GetExtent());
    Insert(Frame);
}

TWindow::TWindow(StreamableInit, TStream& s) : TGroup(streamableInit, s)
{
    Flags = s.ReadU8();
    ZoomRect = s.ReadRect();
    Number = s.ReadI16();
    Palette = s.ReadI16();
    s.GetSubViewPtr(Frame);
    Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const
{
    TGroup::Store(s);
    s.WriteU8(Flags);
    s.WriteRect(ZoomRect);
    s.WriteI16(Number);
    s.WriteI16(Palette);
    s.PutSubViewPtr(Frame);
    s.WriteStr(Title);
}

TWindow::~TWindow() = default;

void TWindow::SetFrame(TFrame* frame)
{
    if (Frame) {
        Delete(Frame);
        delete Frame;
    }
    Frame = frame;
    // A null target puts the frame behind the other subviews, the place the constructor gives it
    // by inserting it first.
    if (Frame) InsertBefore(Frame, nullptr);
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options)
{
    // In a 40 by 15 window the vertical bar gets (39, 1, 40, 14) and the horizontal one (2, 14,
    // 38, 15), both on the frame's own line and clear of its corners.
    TRect r = GetExtent();
    if (options & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* bar = new TScrollBar(r);
    Insert(bar);
    if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
    return bar;
}

void TWindow::Close()
{
    if (Valid(cmClose)) delete this;
}

std::string TWindow::GetTitle(int maxSize)
{
    if (maxSize >= 0 && int(Title.size()) > maxSize) return Title.substr(0, size_t(maxSize));
    return Title;
}

const TPalette& TWindow::GetPalette() const
{
    switch (Palette) {
    case wpCyanWindow: return CyanWindowPalette();
    case wpGrayWindow: return GrayWindowPalette();
    default: return BlueWindowPalette();
    }
}

void TWindow::HandleEvent(TEvent& event)
{
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Command) {
        case cmResize:
            if (Flags & (wfMove | wfGrow)) {
                TRect limits = Owner ? Owner->GetExtent() : GetExtent();
                TPoint min, max;
                SizeLimits(min, max);
                // The wfMove and wfGrow bits go in directly as drag mode bits, so their values
                // must stay matched to those.
                DragView(event, uint8_t(DragMode | (Flags & (wfMove | wfGrow))), limits, min, max);
                ClearEvent(event);
            }
            break;
        case cmClose:
            if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
                // Cleared before Close, which may delete this window; no member may be touched
                // after that call.
                ClearEvent(event);
                if (!(State & sfModal)) {
                    Close();
                } else {
                    // A modal window must not delete itself while its loop still runs, so it
                    // queues cmCancel instead.
                    TEvent e;
                    e.What = evCommand;
                    e.Command = cmCancel;
                    PutEvent(e);
                }
            }
            break;
        case cmZoom:
            if ((Flags & wfZoom) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
                Zoom();
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.What == evKeyDown) {
        switch (event.KeyCode) {
        case kbTab:
            FocusNext(false);
            ClearEvent(event);
            break;
        case kbShiftTab:
            FocusNext(true);
            ClearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum && event.InfoLong == Number &&
               (Options & ofSelectable)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(uint16_t aState, bool enable)
{
    TGroup::SetState(aState, enable);
    if (aState == sfSelected) {
        // This comes back into SetState, but with sfActive, so the test above ends the recursion.
        SetState(sfActive, enable);
        TCommandSet commands{cmNext, cmPrev};
        if (Flags & (wfGrow | wfMove)) commands += cmResize;
        if (Flags & wfClose) commands += cmClose;
        if (Flags & wfZoom) commands += cmZoom;
        if (enable)
            EnableCommands(commands);
        else
            DisableCommands(commands);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max)
{
    TView::SizeLimits(min, max);
    min = MinWinSize;
}

void TWindow::Zoom()
{
    TPoint min, max;
    SizeLimits(min, max);
    // With max at 80 by 23, a 40 by 10 window at (5, 3) saves (5, 3, 45, 13) and goes to (0, 0,
    // 80, 23). The next call finds Size equal to max and returns to the saved bounds.
    if (Size != max) {
        ZoomRect = GetBounds();
        TRect r(0, 0, max.x, max.y);
        Locate(r);
    } else {
        TRect r = ZoomRect;
        Locate(r);
    }
}
