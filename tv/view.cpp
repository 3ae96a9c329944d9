// The view: drawing through the exposure of its owners, events, state, geometry and commands.
#include "tv/view.h"

#include <algorithm>
#include <climits>

#include "tv/group.h"
#include "tv/program.h"
#include "tv/stream.h"

// Gives a view its place in a tree of owners and carries drawing, events, state and commands
// through that tree. Output runs from Draw through WriteBuf or WriteLine to WriteRow, where
// ClipRow climbs the owners to find the cells that show. MoveTo, GrowTo and DragView change the
// geometry through Locate, which fits the bounds, calls ChangeBounds and has the owner redraw the
// area. SetState changes the flags first and then starts the redraws and focus broadcasts that
// follow from them. The command set, the screen root and the modal view are held once for the
// whole program.
TPoint ShadowSize{2, 1};

// Starts from the full set less these five, so CommandEnabled answers false for them until
// EnableCommand or a similar call adds them.
TCommandSet TView::CurCommandSet = [] {
    TCommandSet s;
    s.SetAll();
    for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
    return s;
}();
bool TView::CommandSetChanged = false;
bool TView::ShowMarkers = false;
TView* TView::ScreenRoot = nullptr;

namespace {

// The modal view that ExecView runs, for TopView.
TView* theTopView = nullptr;

// MapColor passes over an empty palette, so a view that does not override GetPalette leaves its
// colour indexes to its owner.
const TPalette emptyPalette;

enum : uint8_t { cellWrite = 0, cellShadow = 1, cellHidden = 2 };

// Marks in mask (one entry per cell of a row of count cells starting at column ax of the owner)
// the cells that the siblings in front of view cover or shadow.
void MarkCovered(const TGroup* g, const TView* view, int ax, int ay, int count, uint8_t* mask)
{
    const auto& views = g->Subviews();
    int idx = g->IndexOf(view);
    // The list runs from back to front, so only the entries after view can cover it.
    for (size_t j = size_t(idx) + 1; j < views.size(); ++j) {
        const TView* s = views[j];
        if (!(s->State & sfVisible)) continue;
        TRect r = s->GetBounds();
        if (ay >= r.a.y && ay < r.b.y) {
            // Cuts the sibling's columns to the row. With ax 10, count 20 and a sibling from
            // column 25 to 40, lo is 15 and hi is 20, so the last five cells are hidden.
            int lo = std::max(r.a.x - ax, 0), hi = std::min(r.b.x - ax, count);
            for (int i = lo; i < hi; ++i) mask[i] = cellHidden;
        }
        if (s->State & sfShadow) {
            int top = r.a.y + ShadowSize.y, bottom = r.b.y + ShadowSize.y;
            if (ay >= top && ay < bottom) {
                // Beside the sibling the shadow is only the strip to its right; below it, the
                // shadow starts ShadowSize.x in from the left edge. For bounds 10..30 by 5..10 and
                // a shadow of 2,1, row 7 is shadowed at columns 30 and 31, and row 10 at columns
                // 12 to 31.
                int from = ay < r.b.y ? r.b.x : r.a.x + ShadowSize.x;
                int to = r.b.x + ShadowSize.x;
                int lo = std::max(from - ax, 0), hi = std::min(to - ax, count);
                // Only a cell still marked cellWrite takes the shadow, so one sibling's shadow
                // cannot bring back a cell that another sibling hides.
                for (int i = lo; i < hi; ++i)
                    if (mask[i] == cellWrite) mask[i] = cellShadow;
            }
        }
    }
}

// Follows a row of a view up to the screen. Gives false when no cell of it can show; otherwise the
// mask tells each cell's fate and (sx, sy) is the screen position of the row's first cell.
// With forWrite, a locked group on the way takes note that it must redraw.
bool ClipRow(const TView* view, int x, int y, int count, uint8_t* mask, int& sx, int& sy, bool forWrite)
{
    std::fill(mask, mask + count, cellWrite);
    int ax = x, ay = y;
    const TView* v = view;
    for (;;) {
        if (!(v->State & sfVisible)) return false;
        TGroup* g = v->Owner;
        if (!g) {
            // Only the tree under ScreenRoot reaches the screen; a chain that ends at any other
            // view shows nothing.
            if (v != TView::ScreenRoot) return false;
            break;
        }
        // From here ax and ay are in the owner's coordinates, the same ones the siblings' bounds
        // use. The next turn repeats the work with the owner as v, so whatever covers the owner
        // also covers this row.
        ax += v->Origin.x;
        ay += v->Origin.y;
        if (ay < 0 || ay >= g->Size.y) return false;
        for (int i = 0; i < count; ++i)
            if (ax + i < 0 || ax + i >= g->Size.x) mask[i] = cellHidden;
        MarkCovered(g, v, ax, ay, count, mask);
        // A locked group stops output from its whole subtree. The cursor and cell queries pass
        // forWrite as false, so that merely asking does not cause a redraw.
        if (g->Locked()) {
            if (forWrite) g->NoteRedraw();
            return false;
        }
        v = g;
    }
    sx = ax + v->Origin.x;
    sy = ay + v->Origin.y;
    return true;
}

}  // namespace

TView::TView(const TRect& bounds)
{
    SetBounds(bounds);
}

// Reads the fields in the order and widths that Store writes, so the two must change together.
// Owner is not part of the record and stays null here.
TView::TView(StreamableInit, TStream& s)
{
    Origin = s.ReadPoint();
    Size = s.ReadPoint();
    Cursor = s.ReadPoint();
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16();
    Options = s.ReadU16();
    EventMask = s.ReadU16();
    // a view larger than the screen comes only from a damaged file: it is refused
    if (s.Status == stOk && (Size.x < 0 || Size.y < 0 || Size.x > Screen().Width() || Size.y > Screen().Height()))
        s.Error(stReadError, 0);
}

void TView::Store(TStream& s) const
{
    s.WritePoint(Origin);
    s.WritePoint(Size);
    s.WritePoint(Cursor);
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(uint16_t(State & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal)));
    s.WriteU16(Options);
    s.WriteU16(EventMask);
}

TView::~TView()
{
    // Hiding must come while Owner is still set, since SetState neither redraws the area nor
    // resets the owner's current view without one. Inside this destructor the virtual call runs
    // TView's own SetState, not an override.
    Hide();
    if (Owner) Owner->Delete(this);
    // Otherwise TopView would go on handing out a destroyed view.
    if (theTopView == this) theTopView = nullptr;
}

// ---------------------------------------------------------------- drawing

void TView::Draw()
{
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView()
{
    if (Exposed()) Draw();
}

// Looks at size, visibility and the owner chain only. Covering siblings and locked groups are left
// to ClipRow, so an exposed view may still write nothing.
bool TView::Exposed() const
{
    if (Size.x <= 0 || Size.y <= 0) return false;
    const TView* v = this;
    while (v->Owner) {
        if (!(v->State & sfVisible)) return false;
        v = v->Owner;
    }
    return v == ScreenRoot && (v->State & sfVisible);
}

const TPalette& TView::GetPalette() const
{
    return emptyPalette;
}

// Maps each byte by itself: 0x0201 gives entry 2 in the high byte and entry 1 in the low one. A
// zero high byte stays zero, while a zero low byte becomes ErrorAttr.
uint16_t TView::GetColor(uint16_t color) const
{
    uint16_t result = 0;
    if (color >> 8) result = uint16_t(MapColor(uint8_t(color >> 8)) << 8);
    return uint16_t(result | MapColor(uint8_t(color)));
}

uint8_t TView::MapColor(uint8_t index) const
{
    if (index == 0) return ErrorAttr;
    // Each palette turns the index into one for the next palette up, and what is left at the top
    // is the attribute. Entries count from 1: if the third entry is 12, index 3 becomes 12, and
    // the next owner with a palette looks up its twelfth entry.
    for (const TView* v = this; v; v = v->Owner) {
        const TPalette& p = v->GetPalette();
        if (p.empty()) continue;
        if (index > p.size()) return ErrorAttr;
        index = uint8_t(p[index - 1]);
        if (index == 0) return ErrorAttr;
    }
    return index;
}

void TView::WriteRow(int x, int y, int count, const TCell* cells)
{
    if (y < 0 || y >= Size.y) return;
    // Cuts the row to the view. With x -3, count 10 and a view 5 wide, lo is 0 and hi is 5; src
    // then starts at cells + 3, so the text keeps its place.
    int lo = std::max(x, 0), hi = std::min(x + count, Size.x);
    if (lo >= hi) return;
    int n = hi - lo;
    uint8_t mask[TDrawBuffer::MaxViewWidth];
    // mask has a fixed length, so a longer row is cut to it before ClipRow fills the mask.
    n = std::min(n, TDrawBuffer::MaxViewWidth);
    int sx, sy;
    if (!ClipRow(this, lo, y, n, mask, sx, sy, true)) return;
    TScreen& screen = Screen();
    if (sy < 0 || sy >= screen.Height()) return;
    const TCell* src = cells + (lo - x);
    for (int i = 0; i < n; ++i) {
        int cx = sx + i;
        if (mask[i] == cellHidden || cx < 0 || cx >= screen.Width()) continue;
        TCell c = src[i];
        // The shadow replaces the attribute and leaves the character standing.
        if (mask[i] == cellShadow) c.Attr = ShadowAttr;
        screen.At(cx, sy) = c;
    }
}

void TView::ScreenRows(int& first, int& end) const
{
    int top = MakeGlobal({0, 0}).y;
    // A view 100 rows high whose top is at screen row -4 gets first 4 and, on a screen of 25 rows,
    // end 29. The outer max makes the range empty, not reversed, when the view lies wholly off the
    // screen.
    first = std::max(0, -top);
    end = std::max(first, std::min(Size.y, Screen().Height() - top));
}

void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf)
{
    int first, end;
    ScreenRows(first, end);
    // buf holds h rows of w cells each. Starting r at the first row on the screen skips the buffer
    // rows above it as well, so rows and cells stay matched.
    for (int r = std::max(0, first - y); r < h && y + r < end; ++r) WriteRow(x, y + r, w, buf + size_t(r) * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TCell* buf)
{
    int first, end;
    ScreenRows(first, end);
    for (int r = std::max(0, first - y); r < h && y + r < end; ++r) WriteRow(x, y + r, w, buf);
}

// Here and in WriteStr color is a palette index that MapColor resolves, whereas the cells given to
// WriteBuf already carry their attributes.
void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count)
{
    if (count <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, c, MapColor(color), std::min(count, TDrawBuffer::MaxViewWidth));
    WriteRow(x, y, count, b.Data());
}

void TView::WriteStr(int x, int y, std::string_view s, uint8_t color)
{
    if (s.empty()) return;
    TDrawBuffer b;
    b.MoveStr(0, s, MapColor(color));
    WriteRow(x, y, int(std::min<size_t>(s.size(), TDrawBuffer::MaxViewWidth)), b.Data());
}

void TView::DrawUnderView(bool doShadow, TView* lastView)
{
    if (!Owner) return;
    TRect r = GetBounds();
    // Moving only the bottom right corner is enough, as the shadow falls to the right and below.
    if (doShadow) r.b += ShadowSize;
    Owner->RedrawArea(r, lastView);
}

void TView::DrawHide(TView* lastView)
{
    DrawUnderView(State & sfShadow, lastView);
}

void TView::DrawShow(TView* lastView)
{
    DrawView();
    // Draw covers only the view's own rectangle, so the shadow around it needs the owner to redraw
    // what it falls on.
    if (State & sfShadow) DrawUnderView(true, lastView);
}

// ---------------------------------------------------------------- cursor

void TView::SetCursor(int x, int y)
{
    // The position may lie outside the view; CursorExposed then answers false.
    Cursor = {x, y};
    ResetCursor();
}

void TView::ShowCursor()
{
    SetState(sfCursorVis, true);
}

void TView::HideCursor()
{
    SetState(sfCursorVis, false);
}

void TView::NormalCursor()
{
    SetState(sfCursorIns, false);
}

void TView::BlockCursor()
{
    SetState(sfCursorIns, true);
}

// The screen's cursor is placed from the focused view whenever the screen is shown.
void TView::ResetCursor() {}

bool CursorExposed(const TView* view, TPoint& screenPos)
{
    if (view->Cursor.x < 0 || view->Cursor.x >= view->Size.x || view->Cursor.y < 0 || view->Cursor.y >= view->Size.y)
        return false;
    uint8_t mask[1];
    int sx, sy;
    if (!ClipRow(view, view->Cursor.x, view->Cursor.y, 1, mask, sx, sy, false)) return false;
    // screenPos is filled even when the cell turns out to be covered, so it counts only with a
    // true answer. A shadowed cell still counts as showing.
    screenPos = {sx, sy};
    return mask[0] != cellHidden;
}

bool CellShows(const TView* view, TPoint local)
{
    if (local.x < 0 || local.x >= view->Size.x || local.y < 0 || local.y >= view->Size.y) return false;
    uint8_t mask[1];
    int sx, sy;
    return ClipRow(view, local.x, local.y, 1, mask, sx, sy, false) && mask[0] != cellHidden;
}

// ---------------------------------------------------------------- events

void TView::HandleEvent(TEvent& event)
{
    if (event.What == evMouseDown) {
        if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
            // The click that selects a view is used up, unless focus was gained and ofFirstClick
            // is set. An override that calls this first must look at event.What again before
            // acting on the click.
            if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
        }
    }
}

void TView::GetEvent(TEvent& event)
{
    if (Owner)
        Owner->GetEvent(event);
    else
        event.What = evNothing;
}

void TView::PutEvent(const TEvent& event)
{
    if (Owner) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event)
{
    event.What = evNothing;
    // Leaves the handling view in InfoPtr, which is how Message can tell its caller who took the
    // event.
    event.InfoPtr = this;
}

bool TView::EventAvail()
{
    TEvent e;
    GetEvent(e);
    // Looks ahead by taking the event and putting it back, so the next GetEvent can still deliver
    // it.
    if (e.What != evNothing) PutEvent(e);
    return e.What != evNothing;
}

void TView::EndModal(uint16_t command)
{
    if (TView* p = TopView()) p->EndModal(command);
}

uint16_t TView::Execute()
{
    return cmCancel;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask)
{
    do {
        // Events outside the mask are dropped. evMouseUp gets through even when the mask leaves it
        // out, since it is what ends a drag loop.
        GetEvent(event);
    } while (!(event.What & (mask | evMouseUp)));
    return event.What != evMouseUp;
}

bool TView::MouseInView(TPoint mouse) const
{
    return GetExtent().Contains(MakeLocal(mouse));
}

bool TView::ContainsMouse(const TEvent& event) const
{
    return (State & sfVisible) && MouseInView(event.Where);
}

TPoint TView::MakeGlobal(TPoint source) const
{
    // A view at 5,3 in a window at 10,2 under a root at 0,0 puts its point 1,1 at 16,6. MakeLocal
    // subtracts the same origins.
    for (const TView* v = this; v; v = v->Owner) source += v->Origin;
    return source;
}

TPoint TView::MakeLocal(TPoint source) const
{
    for (const TView* v = this; v; v = v->Owner) source -= v->Origin;
    return source;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr)
{
    if (!receiver) return nullptr;
    TEvent e;
    e.What = what;
    e.Command = command;
    e.InfoPtr = infoPtr;
    receiver->HandleEvent(e);
    // An event that nobody cleared gives null, even when the caller passed an infoPtr.
    return e.What == evNothing ? e.InfoPtr : nullptr;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong)
{
    if (!receiver) return nullptr;
    TEvent e;
    e.What = what;
    e.Command = command;
    e.InfoLong = infoLong;
    receiver->HandleEvent(e);
    return e.What == evNothing ? e.InfoPtr : nullptr;
}

// ---------------------------------------------------------------- state

void TView::SetState(uint16_t aState, bool enable)
{
    // The flag changes before any drawing because Exposed and ClipRow read it: a view being hidden
    // must already count as invisible when its owner redraws the area.
    if (enable)
        State |= aState;
    else
        State &= uint16_t(~aState);
    if (!Owner) return;
    // The whole argument is compared, so a call with two flags joined sets both bits but runs no
    // case. sfVisible, sfShadow and sfFocused each need their own call.
    switch (aState) {
    case sfVisible:
        // A locked owner is let through as well, so that output tried under the lock can be noted
        // for a later redraw.
        if (Owner->Exposed() || Owner->Locked()) {
            if (enable)
                DrawShow(nullptr);
            else
                DrawHide(nullptr);
        }
        if (Options & ofSelectable) Owner->ResetCurrent();
        break;
    case sfShadow:
        // The shadow's area is included whatever State now says; after switching it off the flag
        // is gone, but the old shadow still has to be wiped.
        DrawUnderView(true, nullptr);
        break;
    case sfFocused:
        ResetCursor();
        // The broadcast goes to the owner, not to this view, and carries this view as its InfoPtr.
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default:
        break;
    }
}

bool TView::Valid(uint16_t)
{
    return true;
}

uint16_t TView::GetHelpCtx()
{
    if (State & sfDragging) return hcDragging;
    return HelpCtx;
}

void TView::Awaken() {}

uint16_t TView::DataSize()
{
    return 0;
}

void TView::GetData(void*) {}

void TView::SetData(const void*) {}

// ---------------------------------------------------------------- geometry

void TView::SizeLimits(TPoint& min, TPoint& max)
{
    min = {0, 0};
    // Half of INT_MAX leaves headroom for FitSize, which adds the size to a corner.
    if (Owner)
        max = Owner->Size;
    else
        max = {INT_MAX / 2, INT_MAX / 2};
}

void TView::ChangeBounds(const TRect& bounds)
{
    SetBounds(bounds);
    // Draws the new place only; clearing the old one is up to the caller, as in Locate.
    DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta)
{
    bounds = GetBounds();
    // Moves one edge, with s the owner's new size and d its growth. With gfGrowRel the edge is
    // scaled from the old size s - d, half of which is added for rounding: edge 20 in an owner
    // grown from 40 to 80 gives (1600 + 20) / 40 = 40. An old size of zero cannot be divided by,
    // so d is added instead.
    auto grow = [this](int& i, int s, int d) {
        if ((GrowMode & gfGrowRel) && s - d != 0)
            i = (i * s + ((s - d) >> 1)) / (s - d);
        else
            i += d;
    };
    if (Owner) {
        int s = Owner->Size.x, d = delta.x;
        if (GrowMode & gfGrowLoX) grow(bounds.a.x, s, d);
        if (GrowMode & gfGrowHiX) grow(bounds.b.x, s, d);
        s = Owner->Size.y;
        d = delta.y;
        if (GrowMode & gfGrowLoY) grow(bounds.a.y, s, d);
        if (GrowMode & gfGrowHiY) grow(bounds.b.y, s, d);
    }
    FitSize(bounds);
}

void TView::FitSize(TRect& bounds)
{
    TPoint min, max;
    SizeLimits(min, max);
    // std::clamp requires a low bound no greater than the high one, so the high one is raised to
    // min.x first: limits of 16 and 10 give 16.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

TRect TView::GetBounds() const
{
    return TRect(Origin, Origin + Size);
}

TRect TView::GetExtent() const
{
    return TRect(0, 0, Size.x, Size.y);
}

TRect TView::GetClipRect() const
{
    TRect clip = GetBounds();
    if (Owner) clip.Intersect(Owner->GetExtent());
    // Turns the result into the view's own coordinates: a view from column 5 to 20 in an owner 12
    // wide gives 0 to 7. Only the direct owner clips it, and siblings are not counted.
    clip.Move(-Origin.x, -Origin.y);
    return clip;
}

void TView::Locate(TRect& bounds)
{
    // Changes the caller's rectangle in place, so the caller sees the size that was granted.
    FitSize(bounds);
    TRect old = GetBounds();
    // Compared after fitting, so a request that the limits cut back to the present bounds causes
    // no redraw.
    if (bounds == old) return;
    ChangeBounds(bounds);
    if (Owner && (State & sfVisible)) {
        TRect r = old;
        // The union takes in both the place left and the new one; extending its corner once covers
        // the shadows of both.
        r.Union(bounds);
        if (State & sfShadow) r.b += ShadowSize;
        Owner->RedrawArea(r, nullptr);
    }
}

void TView::MoveTo(int x, int y)
{
    TRect r(x, y, x + Size.x, y + Size.y);
    Locate(r);
}

void TView::GrowTo(int x, int y)
{
    // x and y are the new width and height, not a corner.
    TRect r(Origin.x, Origin.y, Origin.x + x, Origin.y + y);
    Locate(r);
}

void TView::SetBounds(const TRect& bounds)
{
    // Sets the fields without fitting, redrawing or telling the owner; Locate does that work.
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize)
{
    auto moveGrow = [&](TPoint p, TPoint s) {
        // The size is settled first because the position limits depend on it. Without the dmLimit
        // flags one row and one column must stay inside limits: a view 20 wide with limits from 0
        // may go down to x -19.
        s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
        s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
        p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
        p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
        if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
        if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
        // The high limits come last and win over the low ones: a view 100 wide in limits 0 to 80
        // with both flags ends at x -20.
        if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
        if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
        TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
        Locate(r);
    };
    auto ownerLocal = [&](TPoint where) { return Owner ? Owner->MakeLocal(where) : where; };

    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        if (mode & dmDragMove) {
            // p is the distance from the pointer to the origin, fixed for the whole drag so the
            // view does not jump. A view at 10,5 grabbed at 14,5 gives -4,0, and a pointer at 20,8
            // then puts the origin at 16,8.
            TPoint p = Origin - ownerLocal(event.Where);
            do {
                moveGrow(ownerLocal(event.Where) + p, Size);
            } while (MouseEvent(event, evMouseMove));
        } else {
            // The same fixed distance, taken from the size, so the bottom right corner follows the
            // pointer.
            TPoint p = Size - ownerLocal(event.Where);
            do {
                moveGrow(Origin, ownerLocal(event.Where) + p);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        TRect saveBounds = GetBounds();
        for (;;) {
            // Each key starts again from the bounds really reached, so steps refused by the limits
            // do not pile up.
            TPoint p = Origin, s = Size;
            do {
                TUserWait wait;
                GetEvent(event);
            } while (event.What != evKeyDown);
            // Only the high byte is compared, so the low byte of the key code does not matter
            // here; Enter and Esc below need the full code. Without dmDragMove the arrow keys
            // change the size.
            switch (event.KeyCode & 0xFF00) {
            case kbLeft & 0xFF00: (mode & dmDragMove) ? void(--p.x) : void(--s.x); break;
            case kbRight & 0xFF00: (mode & dmDragMove) ? void(++p.x) : void(++s.x); break;
            case kbUp & 0xFF00: (mode & dmDragMove) ? void(--p.y) : void(--s.y); break;
            case kbDown & 0xFF00: (mode & dmDragMove) ? void(++p.y) : void(++s.y); break;
            case kbCtrlLeft & 0xFF00: if (mode & dmDragMove) p.x -= 8; else s.x -= 8; break;
            case kbCtrlRight & 0xFF00: if (mode & dmDragMove) p.x += 8; else s.x += 8; break;
            case kbHome & 0xFF00: if (mode & dmDragMove) p.x = limits.a.x; break;
            case kbEnd & 0xFF00: if (mode & dmDragMove) p.x = limits.b.x - s.x; break;
            case kbPgUp & 0xFF00: if (mode & dmDragMove) p.y = limits.a.y; break;
            case kbPgDn & 0xFF00: if (mode & dmDragMove) p.y = limits.b.y - s.y; break;
            default: break;
            }
            // Every step has already been applied by moveGrow, so Enter has nothing left to do,
            // while Esc must put back saveBounds.
            if (event.KeyCode == kbEnter) break;
            if (event.KeyCode == kbEsc) {
                Locate(saveBounds);
                break;
            }
            moveGrow(p, s);
        }
    }
    SetState(sfDragging, false);
}

// ---------------------------------------------------------------- place in the owner

void TView::Show()
{
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide()
{
    if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select()
{
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect)
        MakeFirst();
    else if (Owner)
        Owner->SetCurrent(this, normalSelect);
}

bool TView::Focus()
{
    bool result = true;
    if (!(State & (sfSelected | sfModal))) {
        if (Owner) {
            // Owners are focused first, from the outermost inward, up to a view that is selected
            // or modal. A refusal at any level leaves the views below it unselected.
            result = Owner->Focus();
            if (result) {
                // The owner's present current view may hold on to the focus: with ofValidate set,
                // a false from its Valid(cmReleasedFocus) stops the change.
                TView* cur = Owner->Current;
                if (!cur || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
                    Select();
                else
                    result = false;
            }
        }
    }
    return result;
}

void TView::MakeFirst()
{
    if (Owner) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target)
{
    if (!Owner || target == this || (target && target->Owner != Owner)) return;
    int idx = Owner->IndexOf(this);
    int tIdx = target ? Owner->IndexOf(target) : -1;
    // already just in front of the target
    if (idx == tIdx + 1) {
        // The order need not change, but the view may not be the current one yet.
        if (Options & ofTopSelect) Owner->SetCurrent(this, normalSelect);
        return;
    }
    Owner->RemoveView(this);
    // Removal shifts the later views down, so the target is looked up again. With A B C D from
    // back to front, moving A in front of C finds C at 1 and inserts at 2, giving B C A D. A null
    // target gives -1 and so index 0, the back.
    tIdx = target ? Owner->IndexOf(target) : -1;
    Owner->InsertView(this, tIdx + 1);
    if (State & sfVisible) {
        TRect r = GetBounds();
        if (State & sfShadow) r.b += ShadowSize;
        Owner->RedrawArea(r, nullptr);
    }
    if (Options & ofSelectable) {
        if (Options & ofTopSelect)
            Owner->SetCurrent(this, normalSelect);
        else
            Owner->ResetCurrent();
    }
}

TView* TView::InsertedBefore() const
{
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    // The lower index is the neighbour just behind this view; InsertedAfter gives the one just in
    // front.
    return i > 0 ? Owner->Subviews()[size_t(i) - 1] : nullptr;
}

TView* TView::InsertedAfter() const
{
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    return i >= 0 && size_t(i) + 1 < Owner->Subviews().size() ? Owner->Subviews()[size_t(i) + 1] : nullptr;
}

bool TView::IsFellow(const TView* peer) const
{
    // peer is handed to IndexOf and not dereferenced here, because it may point to a view that is
    // already gone.
    return peer && (!Owner || Owner->IndexOf(peer) >= 0);
}

TView* TView::TopView()
{
    if (theTopView) return theTopView;
    // Outside a modal run the nearest view with sfModal is taken, starting with this one; the
    // answer is null when there is none.
    TView* p = this;
    while (p && !(p->State & sfModal)) p = p->Owner;
    return p;
}

TView*& ModalTopView()
{
    // Gives the variable itself, so a caller can set it as well as read it.
    return theTopView;
}

// ---------------------------------------------------------------- commands

bool TView::CommandEnabled(uint16_t command)
{
    return CurCommandSet.Has(command);
}

void TView::EnableCommand(uint16_t command)
{
    // Must be tested before the set is altered, since afterwards Has could no longer show a
    // change. Enabling a command that is already enabled leaves the flag alone.
    if (command < 256 && !CurCommandSet.Has(command)) CommandSetChanged = true;
    CurCommandSet.EnableCmd(command);
}

void TView::DisableCommand(uint16_t command)
{
    if (command < 256 && CurCommandSet.Has(command)) CommandSetChanged = true;
    CurCommandSet.DisableCmd(command);
}

void TView::EnableCommands(const TCommandSet& commands)
{
    // The copy shows whether the batch changed anything at all, so a call without effect does not
    // raise the flag.
    TCommandSet before = CurCommandSet;
    CurCommandSet.EnableCmd(commands);
    if (!(before == CurCommandSet)) CommandSetChanged = true;
}

void TView::DisableCommands(const TCommandSet& commands)
{
    TCommandSet before = CurCommandSet;
    CurCommandSet.DisableCmd(commands);
    if (!(before == CurCommandSet)) CommandSetChanged = true;
}

void TView::GetCommands(TCommandSet& commands)
{
    commands = CurCommandSet;
}

void TView::SetCommands(const TCommandSet& commands)
{
    // Compared before the assignment, which would make the two sets equal.
    if (!(commands == CurCommandSet)) CommandSetChanged = true;
    CurCommandSet = commands;
}

void TView::SetCmdState(const TCommandSet& commands, bool enable)
{
    if (enable)
        EnableCommands(commands);
    else
        DisableCommands(commands);
}
