// The panel.
#include "ui/panel.h"

#include "tv/stream.h"

namespace {

constexpr uint8_t kUpScan = 0x48;
constexpr uint8_t kDownScan = 0x50;

bool CanBeSelected(const TView* p)
{
    // One comparison asks for both: visible set and disabled clear.
    return (p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable);
}

}  // namespace

TPanel::TPanel(const TRect& bounds, bool passDownToOwner) : TGroup(bounds), PassDownToOwner(passDownToOwner) {}

TPanel::TPanel(StreamableInit, TStream& s) : TGroup(streamableInit, s)
{
    PassDownToOwner = s.ReadBool();
}

void TPanel::Store(TStream& s) const
{
    TGroup::Store(s);
    s.WriteBool(PassDownToOwner);
}

// Whether no control that can take the focus follows the current one in tab order.
bool TPanel::CurrentIsLast() const
{
    const std::vector<TView*>& views = Subviews();
    int i = IndexOf(Current);
    // Without a current control the answer is no, so Down stays within the panel.
    if (i < 0) return false;
    // Hidden, disabled and unselectable views don't count: with only a disabled button after it,
    // the current control is still the last.
    for (size_t j = size_t(i) + 1; j < views.size(); ++j)
        if (CanBeSelected(views[j])) return false;
    return true;
}

void TPanel::HandleEvent(TEvent& event)
{
    // The focused control gets the key first; if it uses the arrow and clears the event, the panel
    // doesn't move the focus.
    TGroup::HandleEvent(event);
    if (event.What != evKeyDown) return;
    if (event.ScanCode() == kUpScan) {
        SelectNext(true);
        ClearEvent(event);
    } else if (event.ScanCode() == kDownScan) {
        // Only Down can leave the panel; Up always moves within it.
        if (PassDownToOwner && Owner && CurrentIsLast())
            Owner->SelectNext(false);
        else
            SelectNext(false);
        ClearEvent(event);
    }
}
