// The tool bar dialog and its buttons.
#include "ui/tool_bar.h"

#include <algorithm>
#include <string>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/menus.h"
#include "tv/program.h"
#include "tv/stream.h"

// Builds a bar that starts with only a background and grows as AddToolBarButton sets buttons edge
// to edge. NextX and NextY hold the corner of the next button and are streamed with Vertical, so a
// reloaded bar continues where it stopped. HandleEvent deals with greyed buttons that have a
// reason to tell and leaves other events to the framed dialog.
TToolBarDialog::TToolBarDialog(const TRect& bounds, bool vertical) : TFramedDialog(bounds, ""), Vertical(vertical)
{
    State &= uint16_t(~sfShadow);
    Options &= uint16_t(~(ofSelectable | ofTileable));
    Options |= ofFirstClick;
    Flags &= uint8_t(~wfClose);
    // a bare rectangle: no frame
    SetFrame(nullptr);
    auto* background = new TView(GetExtent());
    background->State |= sfDisabled;
    background->Options &= uint16_t(~ofSelectable);
    // The right and bottom edges follow the bar when ChangeBounds enlarges it.
    background->GrowMode = gfGrowHiX | gfGrowHiY;
    InsertFramed(background);
}

TToolBarDialog::TToolBarDialog(StreamableInit, TStream& s) : TFramedDialog(streamableInit, s)
{
    // These reads must keep the order and widths used in Store.
    Vertical = s.ReadU8() != 0;
    NextX = s.ReadI16();
    NextY = s.ReadI16();
}

void TToolBarDialog::Store(TStream& s) const
{
    TFramedDialog::Store(s);
    s.WriteU8(Vertical ? 1 : 0);
    s.WriteI16(NextX);
    s.WriteI16(NextY);
}

void TToolBarDialog::SizeLimits(TPoint& min, TPoint& max)
{
    min = Size;
    max = Size;
}

void TToolBarDialog::HandleEvent(TEvent& event)
{
    if (event.What == evMouseDown) {
        TView* under = FirstThat([&](TView* v) { return v->ContainsMouse(event); });
        auto* button = dynamic_cast<TButton*>(under);
        const TDisabledMenuChoice& told = DisabledMenuChoice();
        // Handled before the base, since Turbo Vision does not pass mouse events to disabled
        // views. Both callbacks must be set before Waits is asked.
        if (button && (button->State & sfDisabled) && told.Waits && told.Tell && told.Waits(button->Command)) {
            // Follows the mouse until its button is released; letting go elsewhere drops the press
            // without a message.
            while (MouseEvent(event, evMouseMove)) {}
            const bool released = button->MouseInView(event.Where);
            ClearEvent(event);
            if (released) told.Tell(button->Command);
            return;
        }
    }
    TFramedDialog::HandleEvent(event);
}

void AddToolBarButton(TToolBarDialog& toolBar, std::string_view title, uint16_t command)
{
    std::string text(title.substr(0, std::min<size_t>(title.size(), 80)));
    // "Print\rall" has lines of 5 and 3, so the button is 5 + 2 = 7 wide and 4 high, or 2 high on
    // a compact bar.
    size_t brk = text.find('\r');
    int height, width;
    if (brk != std::string::npos) {
        height = 4;
        width = std::max(CStrLen(std::string_view(text).substr(0, brk)), CStrLen(std::string_view(text).substr(brk + 1)));
    } else {
        height = 3;
        width = CStrLen(text);
    }
    if (toolBar.Compact) height -= 2;
    width += 2;
    TRect r(toolBar.NextX, toolBar.NextY, toolBar.NextX + width, toolBar.NextY + height);

    const TView* desk = toolBar.Owner ? static_cast<const TView*>(toolBar.Owner) : TProgram::Desktop;
    // With neither owner nor desktop the limit is the bar's own far corner, so a button that needs
    // growth is refused.
    TPoint deskSize = desk ? desk->Size : TPoint{toolBar.Origin.x + toolBar.Size.x, toolBar.Origin.y + toolBar.Size.y};
    TRect bounds = toolBar.GetBounds();
    bool grown = false;
    if (r.b.y > toolBar.Size.y) {
        // The button is in bar coordinates, the bounds in the owner's, so only the excess is
        // added: a bar of height 3 ending at 23 and a button ending at 4 give 24, refused on a
        // desktop 23 high. The bar itself stays unchanged until both directions have passed.
        bounds.b.y += r.b.y - toolBar.Size.y;
        if (bounds.b.y > deskSize.y) return;
        grown = true;
    }
    if (r.b.x > toolBar.Size.x) {
        bounds.b.x += r.b.x - toolBar.Size.x;
        if (bounds.b.x > deskSize.x) return;
        grown = true;
    }
    // the background grows with the bar whether it shows or not
    if (grown) toolBar.ChangeBounds(bounds);

    toolBar.InsertFramed(new TToolBarButton(r, text, command, bfNormal));
    // Only the coordinate along the bar advances: a button 7 wide placed at 0 on a horizontal bar
    // leaves NextX at 7 and NextY as it was.
    if (toolBar.Vertical)
        toolBar.NextY = int16_t(r.b.y);
    else
        toolBar.NextX = int16_t(r.b.x);
}

void RegisterToolBarTypes()
{
    if (AlreadyRegistered<RegisterToolBarTypes>())
        return;
    // The number identifies the class in a stream, so changing one would break the reading of data
    // already stored.
    RegisterType<TFrameButton>(5000);
    RegisterType<TControlFrame>(5001);
    RegisterType<TFrameHistory>(5002);
    RegisterType<TFramedDialog>(5003);
    RegisterType<TToolBarButton>(5004);
    RegisterType<TToolBarDialog>(5005);
}
