// Labels.
#include "tv/label.h"

#include "tv/button.h"
#include "tv/group.h"
#include "tv/stream.h"

namespace {

// The markers of a label on screens without colours: » while its control has the focus.
constexpr uint8_t kLightMarker = 0xAF;

}  // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link) : TStaticText(bounds, text), Link(link)
{
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

TLabel::TLabel(StreamableInit, TStream& s) : TStaticText(streamableInit, s), Link(nullptr)
{
    s.GetPeerViewPtr(Link);
}

void TLabel::Store(TStream& s) const
{
    TStaticText::Store(s);
    s.PutPeerViewPtr(Link);
}

const TPalette& TLabel::GetPalette() const
{
    // normal text, highlighted text, normal hot letter, highlighted hot letter
    static const TPalette p = MakePalette({7, 8, 9, 9});
    return p;
}

void TLabel::Draw()
{
    uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(color), Size.x);
    b.MoveCStr(1, Text, color);
    if (ShowMarkers) b.PutChar(0, Light ? kLightMarker : uint8_t(' '));
    WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink()
{
    // the link is looked for among the label's fellows, so a control already gone is never touched
    if (!Owner || !IsFellow(Link)) return;
    if ((Link->Options & ofSelectable) && !(Link->State & sfDisabled)) Link->Focus();
}

void TLabel::HandleEvent(TEvent& event)
{
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink();
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        char c = HotKey(Text);
        if (c == 0) return;
        bool plain = Owner && Owner->Phase == phPostProcess && UpCaseChar(event.CharCode()) == uint8_t(c);
        if (event.KeyCode == GetAltCode(c) || plain) {
            FocusLink();
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && Link && event.InfoPtr == Link &&
               (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
        Light = (Link->State & sfFocused) != 0;
        DrawView();
    }
}
