// Drawing and mouse handling of window frames.
#include "tv/frame.h"

#include "tv/codepage.h"
#include "tv/window.h"

namespace {

// Draws a window's border with its title, icons and number, and turns mouse presses on it into
// window actions. Draw builds each line in one buffer and takes title, flags and size limits from
// the owning window; the active and dragging states choose the line style and the colours.
// HandleEvent posts cmClose or cmZoom for the icons and drags the window itself for a move or a
// resize. The icon columns are written out in both methods, so a change in one has to be made in
// the other.
struct FrameChars {
    uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

constexpr uint8_t kCloseIcon[] = {'[', 0xFE, ']'};
constexpr uint8_t kZoomIcon[] = {'[', 0x18, ']'};
constexpr uint8_t kUnzoomIcon[] = {'[', 0x12, ']'};

TWindow* OwnerWindow(TView* frame)
{
    // Null when there is no owner or the owner is not a window; Draw then shows a bare border and
    // HandleEvent leaves the mouse alone.
    return dynamic_cast<TWindow*>(frame->Owner);
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds)
{
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const
{
    static const TPalette p = MakePalette({1, 1, 2, 2, 3});
    return p;
}

void TFrame::Draw()
{
    TWindow* w = OwnerWindow(this);
    bool active = State & sfActive;
    bool dragging = State & sfDragging;
    uint16_t frameColor, iconColor;
    const FrameChars* chars;
    if (!active) {
        frameColor = GetColor(0x0101);
        iconColor = frameColor;
        chars = &kSingle;
    } else if (dragging) {
        frameColor = GetColor(0x0505);
        iconColor = frameColor;
        chars = &kSingle;
    } else {
        frameColor = GetColor(0x0503);
        iconColor = GetColor(0x0505);
        chars = &kDouble;
    }
    uint8_t fc = uint8_t(frameColor), ic = uint8_t(iconColor);
    int width = Size.x;
    TDrawBuffer b;

    // top line: corners, title, icons, number
    b.MoveChar(0, chars->horizontal, fc, width);
    b.PutChar(0, chars->topLeft);
    b.PutChar(width - 1, chars->topRight);
    if (w) {
        // Ten columns are held back, four more for a number that is shown and six for the zoom
        // icon: a 40-column window with both leaves the title 20.
        int room = width - 10;
        if (w->Number != wnNoNumber && w->Number < 10) room -= 4;
        if (w->Flags & wfZoom) room -= 6;
        std::string title = w->GetTitle(room > 0 ? room : 0);
        if (!title.empty() && room > 0) {
            int l = int(title.size());
            if (l > room) l = room;
            int x = (width - l) / 2;
            if (x < 1) x = 1;
            b.MoveStr(x - 1, " ", fc);
            b.MoveStr(x, std::string_view(title).substr(0, size_t(l)), uint8_t(GetColor(active ? 0x0004 : 0x0002)));
            b.MoveStr(x + l, " ", fc);
        }
        // the icons and the number only where they fit between the corners, the close icon first
        bool close = active && !dragging && (w->Flags & wfClose) && width >= 6;
        // The icon starts at width - 5 and must clear the close icon, which ends at column 4, so
        // both need a width of at least 10.
        bool zoom = active && !dragging && (w->Flags & wfZoom) && width - 5 >= (close ? 5 : 1);
        if (w->Number != wnNoNumber && w->Number < 10) {
            int x = width - 3;
            // The flag counts, not whether the icon is drawn, so the number stays in place when
            // the window becomes inactive: column 33 of 40 with wfZoom, 37 without.
            if (w->Flags & wfZoom) x -= 4;
            if (x >= (close ? 5 : 1)) b.PutChar(x, uint8_t('0' + w->Number));
        }
        if (close)
            for (int i = 0; i < 3; ++i) b[2 + i] = TCell{kCloseIcon[i], ic};
        if (zoom) {
            TPoint min, max;
            w->SizeLimits(min, max);
            const uint8_t* icon = w->Size == max ? kUnzoomIcon : kZoomIcon;
            for (int i = 0; i < 3; ++i) b[width - 5 + i] = TCell{icon[i], ic};
        }
    }
    WriteLine(0, 0, width, 1, b);

    // sides, and the window's inside in the frame's colour (the views in front keep their cells)
    b.MoveChar(0, ' ', fc, width);
    b.PutChar(0, chars->vertical);
    b.PutChar(width - 1, chars->vertical);
    if (Size.y > 2) WriteLine(0, 1, width, Size.y - 2, b);

    // bottom line, with the sizing corner
    b.MoveChar(0, chars->horizontal, fc, width);
    b.PutChar(0, chars->bottomLeft);
    b.PutChar(width - 1, chars->bottomRight);
    if (w && active && !dragging && (w->Flags & wfGrow) && width >= 3) {
        // The single-line shapes in the icon colour mark the sizing corner and replace the corner
        // character just written.
        b[width - 2] = TCell{kSingle.horizontal, ic};
        b[width - 1] = TCell{kSingle.bottomRight, ic};
    }
    if (Size.y > 1) WriteLine(0, Size.y - 1, width, 1, b);
}

void TFrame::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    TWindow* w = OwnerWindow(this);
    if (!w || event.What != evMouseDown) return;
    // the window's own command, and the window dragged within its owner and its size limits
    auto post = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoPtr = w;
        PutEvent(e);
    };
    auto drag = [&](uint8_t mode) {
        TPoint min, max;
        w->SizeLimits(min, max);
        TRect limits = w->Owner ? w->Owner->GetExtent() : GetExtent();
        w->DragView(event, uint8_t(mode | w->DragMode), limits, min, max);
    };
    TPoint mouse = MakeLocal(event.Where);
    if (mouse.y == 0) {
        if ((w->Flags & wfClose) && (State & sfActive) && mouse.x >= 2 && mouse.x <= 4) {
            // the close icon acts when the button is released over it
            while (MouseEvent(event, evMouseMove | evMouseAuto)) {
            }
            // The loop has updated event, so Where now holds the place of release; away from the
            // icon nothing is posted, but the event is still cleared.
            TPoint up = MakeLocal(event.Where);
            if (up.y == 0 && up.x >= 2 && up.x <= 4) post(cmClose);
            ClearEvent(event);
            return;
        }
        // A double click anywhere on the top line zooms too, except on an active close icon, which
        // was tested first.
        if ((w->Flags & wfZoom) && (State & sfActive) &&
            ((mouse.x >= Size.x - 5 && mouse.x <= Size.x - 3) || event.Double)) {
            post(cmZoom);
            ClearEvent(event);
            return;
        }
        if (w->Flags & wfMove) {
            drag(dmDragMove);
            ClearEvent(event);
        }
    } else if ((w->Flags & wfGrow) && mouse.x >= Size.x - 2 && mouse.y >= Size.y - 1) {
        drag(dmDragGrow);
        ClearEvent(event);
    }
}

void TFrame::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    // Draw looks at just these two states, so other changes need no redraw here.
    if (aState & (sfActive | sfDragging)) DrawView();
}
