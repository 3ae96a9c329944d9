// The program's push button.
#include "ui/click_button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/stream.h"
#include "ui/field_keys.h"

namespace {

// Extends a push button with a hot key of its own and arrow-key movement. HandleEvent asks HitBy
// whether a key presses the button in the owner's current phase, while PressedBy answers the same
// kind of question for callers outside normal dispatch. HotKey is streamed after the button's own
// data.
constexpr size_t kMaxTitle = 80;
constexpr unsigned kPressWaitMs = 80;
constexpr uint8_t kEnterScan = 0x1C;

}  // namespace

TClickButton::TClickButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags,
                           uint16_t hotKey)
    : TButton(bounds, title.substr(0, std::min(title.size(), kMaxTitle)), command, flags), HotKey(hotKey)
{
}

TClickButton::TClickButton(StreamableInit, TStream& s) : TButton(streamableInit, s)
{
    HotKey = s.ReadU16();
}

void TClickButton::Store(TStream& s) const
{
    TButton::Store(s);
    s.WriteU16(HotKey);
}

bool TClickButton::HitBy(const TEvent& event) const
{
    if (event.KeyCode == HotKey) return true;
    char alt = GetAltChar(HotKey);
    // The plain letter counts in the post-process phase, after the focused control has had its
    // chance to use it.
    if (alt != 0 && Owner && Owner->Phase == phPostProcess && field_keys::Upper(event.CharCode()) == uint8_t(alt))
        return true;
    if ((State & sfFocused) && event.CharCode() == ' ') return true;
    // Comparing the scan code accepts Enter whatever character code comes with it.
    return AmDefault && event.ScanCode() == kEnterScan;
}

bool TClickButton::PressedBy(const TEvent& event) const
{
    if (event.What == evKeyDown && !(State & sfDisabled) && Exposed()) {
        if (event.KeyCode == HotKey) return true;
        char alt = GetAltChar(HotKey);
        if (alt != 0 && LettersReachButtons() && field_keys::Upper(event.CharCode()) == uint8_t(alt)) return true;
    }
    return TButton::PressedBy(event);
}

void TClickButton::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        if (HitBy(event)) {
            // the user sees the button go down and up before its command arrives
            PressWithFeedback(kPressWaitMs, kPressWaitMs);
            // Cleared so that the base handler below does not act on the same key again.
            ClearEvent(event);
        } else if (State & sfSelected) {
            // The key is rewritten, not handled: it travels on as Tab or Shift-Tab, and the window
            // that holds the button moves the focus.
            switch (event.KeyCode) {
            case kbUp:
            case kbLeft:
                event.KeyCode = kbShiftTab;
                break;
            case kbDown:
            case kbRight:
                event.KeyCode = kbTab;
                break;
            default:
                break;
            }
        }
    }
    TButton::HandleEvent(event);
}
