// The desktop and its background.
#include "tv/desktop.h"

#include <cmath>
#include <vector>

#include "tv/stream.h"

// Paints the desktop's background and arranges its windows by stepping through them, cascading or
// tiling. The background is a subview like the windows, and Background also marks the depth behind
// which no window is sent by cmNext. Cascade and Tile collect the visible tileable views first,
// check that the area is large enough, and call TileError before anything has moved if it is not.
TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern)
{
    GrowMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(StreamableInit, TStream& s) : TView(streamableInit, s), Pattern(s.ReadU8()) {}

void TBackground::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteU8(Pattern);
}

void TBackground::Draw()
{
    TDrawBuffer b;
    b.MoveChar(0, Pattern, uint8_t(GetColor(1)), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette& TBackground::GetPalette() const
{
    static const TPalette p = MakePalette({1});
    return p;
}

uint8_t TDeskTop::DefaultBkgrnd = 0xB0;

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds)
{
    GrowMode = gfGrowHiX | gfGrowHiY;
}

TDeskTop::TDeskTop(StreamableInit, TStream& s) : TGroup(streamableInit, s)
{
    // The background is read as a reference to one of the group's subviews, so the group's part
    // has to be loaded first; Store writes in the same order.
    s.GetSubViewPtr(Background);
    TileColumnsFirst = s.ReadBool();
}

void TDeskTop::Store(TStream& s) const
{
    TGroup::Store(s);
    s.PutSubViewPtr(Background);
    s.WriteBool(TileColumnsFirst);
}

// A second call does nothing. The constructor does not call this, since a virtual call made there
// would reach TDeskTop's own InitBackground and not a derived one.
void TDeskTop::InsertBackground()
{
    if (Background) return;
    Background = InitBackground(GetExtent());
    if (Background) InsertBefore(Background, nullptr);
}

TBackground* TDeskTop::InitBackground(const TRect& r)
{
    return new TBackground(r, DefaultBkgrnd);
}

void TDeskTop::HandleEvent(TEvent& event)
{
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Command) {
    case cmNext:
        // the window in front goes behind the others, and the one now in front takes the focus
        if (Current) {
            Current->PutInFrontOf(Background);
            ResetCurrent();
        }
        break;
    case cmPrev:
        SelectNext(true);
        break;
    default:
        return;
    }
    ClearEvent(event);
}

namespace {

bool Tileable(const TView* p)
{
    return (p->Options & ofTileable) && (p->State & sfVisible);
}

}  // namespace

// The windows share the lower right corner and each starts one cell further in: three windows on
// an 80 by 23 area become 80x23, 79x22 and 78x21.
void TDeskTop::Cascade(const TRect& r)
{
    std::vector<TView*> windows;
    for (TView* p : Subviews())
        if (Tileable(p)) windows.push_back(p);
    if (windows.empty()) return;
    TPoint min, max;
    // The last view collected is the frontmost and will be the smallest, so its minimum size
    // stands for the others in the test.
    windows.back()->SizeLimits(min, max);
    int n = int(windows.size());
    if (min.x > r.b.x - r.a.x - n || min.y > r.b.y - r.a.y - n) {
        TileError();
        return;
    }
    Lock();
    // the frontmost window gets the largest offset, so that every title shows
    for (int i = 0; i < n; ++i) {
        TRect nr(r.a.x + i, r.a.y + i, r.b.x, r.b.y);
        windows[size_t(i)]->Locate(nr);
    }
    Unlock();
}

void TDeskTop::Tile(const TRect& r)
{
    std::vector<TView*> windows;
    // Walks from the front backwards, so the frontmost window gets the first cell of the grid.
    for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it)
        if (Tileable(*it)) windows.push_back(*it);
    int n = int(windows.size());
    if (n == 0) return;
    // as square a grid as the count allows; the last line shares its length among fewer windows
    int across = int(std::ceil(std::sqrt(double(n))));
    // Rounds up: five windows give across = 3 and lines = (5 + 2) / 3 = 2.
    int lines = (n + across - 1) / across;
    int width = r.b.x - r.a.x, height = r.b.y - r.a.y;
    int lineLen = TileColumnsFirst ? height : width, lineCount = TileColumnsFirst ? width : height;
    if (lineLen / across < 1 || lineCount / lines < 1) {
        TileError();
        return;
    }
    Lock();
    for (int i = 0; i < n; ++i) {
        int line = i / across, pos = i % across;
        int inLine = line == lines - 1 ? n - line * across : across;
        // Multiplying before dividing makes each window end where the next begins, without gaps.
        // With five windows on a width of 80 the first line is cut at 0, 26, 53, 80 and the last,
        // holding two, at 0, 40, 80.
        int p0 = lineLen * pos / inLine, p1 = lineLen * (pos + 1) / inLine;
        int l0 = lineCount * line / lines, l1 = lineCount * (line + 1) / lines;
        TRect nr = TileColumnsFirst ? TRect(r.a.x + l0, r.a.y + p0, r.a.x + l1, r.a.y + p1)
                                    : TRect(r.a.x + p0, r.a.y + l0, r.a.x + p1, r.a.y + l1);
        windows[size_t(i)]->Locate(nr);
    }
    Unlock();
}

// Does nothing by default; a derived desktop can override it to report that the windows do not
// fit.
void TDeskTop::TileError() {}
