// Scrollers.
#include "tv/scroller.h"

#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

// Shows part of a larger area and keeps Delta, the part's top left corner, in step with the scroll
// bars. The bars lead: ScrollTo and SetLimit only set them, and their broadcast comes back through
// HandleEvent to ScrollDraw, which takes over their values; hence evBroadcast in the event mask.
// While DrawLock is above 0, ScrollDraw only sets DrawFlag, and CheckDraw does the waiting redraw
// once the lock is back at 0.
TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar)
{
    Options |= ofSelectable;
    EventMask |= evBroadcast;
}

TScroller::TScroller(StreamableInit, TStream& s) : TView(streamableInit, s), HScrollBar(nullptr), VScrollBar(nullptr)
{
    s.GetPeerViewPtr(HScrollBar);
    s.GetPeerViewPtr(VScrollBar);
    Delta = s.ReadPoint();
    Limit = s.ReadPoint();
}

void TScroller::Store(TStream& s) const
{
    TView::Store(s);
    s.PutPeerViewPtr(HScrollBar);
    s.PutPeerViewPtr(VScrollBar);
    s.WritePoint(Delta);
    s.WritePoint(Limit);
}

const TPalette& TScroller::GetPalette() const
{
    // normal, selected
    static const TPalette p = MakePalette({6, 7});
    return p;
}

void TScroller::ChangeBounds(const TRect& bounds)
{
    SetBounds(bounds);
    // Fitting the bars to the new size may move Delta. The lock holds that redraw back, and the
    // flag is dropped because the view is drawn afterwards in any case.
    ++DrawLock;
    SetLimit(Limit.x, Limit.y);
    --DrawLock;
    DrawFlag = false;
    DrawView();
}

void TScroller::CheckDraw()
{
    if (DrawLock == 0 && DrawFlag) {
        DrawFlag = false;
        DrawView();
    }
}

void TScroller::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    // Without the test of InfoPtr, a broadcast that carries null would match a bar that is null.
    if (event.What == evBroadcast && event.Command == cmScrollBarChanged && event.InfoPtr &&
        (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar))
        ScrollDraw();
}

void TScroller::ScrollDraw()
{
    TPoint d{IsFellow(HScrollBar) ? HScrollBar->Value : 0, IsFellow(VScrollBar) ? VScrollBar->Value : 0};
    if (d == Delta) return;
    // Moves the cursor against the scrolling so that it stays on the same spot of the area: when
    // Delta.y goes from 10 to 13, row 5 becomes row 2.
    SetCursor(Cursor.x + Delta.x - d.x, Cursor.y + Delta.y - d.y);
    Delta = d;
    if (DrawLock != 0)
        DrawFlag = true;
    else
        DrawView();
}

void TScroller::ScrollTo(int x, int y)
{
    // Each bar that changes broadcasts on its own; under the lock the two changes cost one redraw.
    ++DrawLock;
    if (IsFellow(HScrollBar)) HScrollBar->SetValue(x);
    if (IsFellow(VScrollBar)) VScrollBar->SetValue(y);
    --DrawLock;
    CheckDraw();
}

void TScroller::SetLimit(int x, int y)
{
    Limit = {x, y};
    ++DrawLock;
    // The last position still fills the view: an area 200 wide in a view of 80 gives the range
    // 0..120 and a page step of 79, which keeps one column in sight.
    if (IsFellow(HScrollBar)) HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.x, Size.x - 1, HScrollBar->ArStep);
    if (IsFellow(VScrollBar)) VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.y, Size.y - 1, VScrollBar->ArStep);
    --DrawLock;
    CheckDraw();
}

void TScroller::ShowSBar(TScrollBar* bar)
{
    if (!IsFellow(bar)) return;
    if (GetState(sfActive | sfSelected))
        bar->Show();
    else
        bar->Hide();
}

void TScroller::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        ShowSBar(HScrollBar);
        ShowSBar(VScrollBar);
    }
}
