// Buttons.
#include "tv/button.h"

#include "tv/group.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "tv/stream.h"

namespace {

// Draws a push button with its shadow and turns clicks, keys and broadcasts into its command.
// HandleEvent follows a held mouse itself and calls Press on release, while keys and cmDefault go
// through PressFromKey, which shows the button down for a moment first. The default mark travels
// between the buttons of a group by the broadcasts MakeDefault sends as the focus comes and goes.
// sfDisabled follows the command set, at construction and again on cmCommandSetChanged.
constexpr uint8_t kShadowTop = 0xDC;     // ▄
constexpr uint8_t kShadowSide = 0xDB;    // █
constexpr uint8_t kShadowBottom = 0xDF;  // ▀
constexpr uint8_t kMarkers[] = {0xAF, 0xAE, 0x1A, 0x1B, ' ', ' '};  // » « → ← and none

}  // namespace

char HotKey(std::string_view s)
{
    size_t p = s.find('~');
    // A "~" that ends the text has no letter after it; "~S~ave" gives 'S'.
    if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
    return char(UpCaseChar(uint8_t(s[p + 1])));
}

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault(flags & bfDefault)
{
    // The pre- and post-process options let the button see keys while another view has the focus,
    // which its hot letter needs.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(command)) State |= sfDisabled;
}

TButton::TButton(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    Title = s.ReadStr();
    Command = s.ReadU16();
    Flags = s.ReadU8();
    AmDefault = s.ReadBool();
    // The disabled bit loaded with the view may be out of date; the command set as it is now
    // decides.
    if (CommandEnabled(Command))
        State &= uint16_t(~sfDisabled);
    else
        State |= sfDisabled;
}

void TButton::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteStr(Title);
    s.WriteU16(Command);
    s.WriteU8(Flags);
    s.WriteBool(AmDefault);
}

const TPalette& TButton::GetPalette() const
{
    static const TPalette p = MakePalette({10, 11, 12, 13, 14, 14, 14, 15});
    return p;
}

void TButton::Draw()
{
    DrawState(false);
}

void TButton::DrawState(bool down)
{
    uint16_t color;
    // In these pairs the low byte picks the palette entry of the title and the high byte that of
    // its hot letter.
    if (State & sfDisabled)
        color = GetColor(0x0404);
    else {
        color = GetColor(0x0501);
        if (State & sfActive) {
            if (State & sfSelected)
                color = GetColor(0x0703);
            else if (AmDefault)
                color = GetColor(0x0602);
        }
    }
    uint8_t shadow = uint8_t(GetColor(8));
    int s = Size.x - 1;
    // The last row belongs to the shadow, so a height of 2 or 3 puts the title on row 0 and a
    // height of 4 on row 1.
    int titleLine = Size.y / 2 - 1;
    // the shadow under a button of more than one line
    uint8_t bottom = !down && !ShowMarkers && Size.y >= 2 ? kShadowBottom : uint8_t(' ');
    TDrawBuffer b;
    int first, end;
    ScreenRows(first, end);
    for (int y = first; y <= Size.y - 2 && y < end; ++y) {
        b.MoveChar(0, ' ', uint8_t(color), Size.x);
        b.PutAttribute(0, shadow);
        int indent;
        // A button that is down has its face one cell further right: columns 0 and 1 take the
        // shadow colour and the title moves along.
        if (down) {
            b.PutAttribute(1, shadow);
            indent = 2;
        } else {
            b.PutAttribute(s, shadow);
            if (!ShowMarkers) b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
            indent = 1;
        }
        if (y == titleLine && !Title.empty()) {
            // Width 12 with a title of 4 gives s = 11 and l = (11 - 4 - 1) / 2 = 3, so the title
            // starts at column 4, or 5 while down.
            int l = (Flags & bfLeftJust) ? 1 : (s - CStrLen(Title) - 1) / 2;
            if (l < 1) l = 1;
            b.MoveCStr(indent + l, Title, color);
        }
        if (ShowMarkers && !down) {
            // without colours the brackets show the button, the arrows its focus or default
            int m = y != titleLine ? -1 : (State & sfSelected) ? 0 : AmDefault ? 2 : 4;
            b.PutChar(1, m < 0 ? uint8_t('[') : kMarkers[m]);
            b.PutChar(s - 1, m < 0 ? uint8_t(']') : kMarkers[m + 1]);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, bottom, shadow, s - 1);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TButton::HandleEvent(TEvent& event)
{
    TRect clickRect = GetExtent();
    clickRect.a.x++;
    clickRect.b.x--;
    clickRect.b.y--;
    // A press on the shadow is cleared before the base class sees it, so it cannot move the focus
    // either.
    if (event.What == evMouseDown && !clickRect.Contains(MakeLocal(event.Where))) ClearEvent(event);
    // Without bfGrabFocus the base class gets no event, and a click leaves the focus where it was.
    if (Flags & bfGrabFocus) TView::HandleEvent(event);

    switch (event.What) {
    case evMouseDown:
        if (!(State & sfDisabled)) {
            // While the mouse is held, one more column on the right counts as inside, matching the
            // face that moves right.
            clickRect.b.x++;
            bool down = false;
            do {
                bool inside = clickRect.Contains(MakeLocal(event.Where));
                if (inside != down) {
                    down = inside;
                    DrawState(down);
                }
            } while (MouseEvent(event, evMouseMove));
            // down keeps the last position checked in the loop, so dragging off the button before
            // the release cancels the press.
            if (down) {
                Press();
                DrawState(false);
            }
        }
        ClearEvent(event);
        break;
    case evKeyDown: {
        char c = HotKey(Title);
        // Alt and the letter work in every phase. The plain letter waits for the post-process
        // phase, after the focused view has had the key, so typing in an input line does not press
        // buttons.
        bool hit = (c != 0 && event.KeyCode == GetAltCode(c)) ||
                   (c != 0 && Owner && Owner->Phase == phPostProcess && UpCaseChar(event.CharCode()) == uint8_t(c)) ||
                   ((State & sfFocused) && event.CharCode() == ' ');
        if (hit && !(State & sfDisabled)) {
            PressFromKey();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.Command) {
        case cmDefault:
            if (AmDefault && !(State & sfDisabled)) {
                PressFromKey();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // Just the button created as default answers: it gives up the mark when another grabs
            // it and takes it back on release.
            if (Flags & bfDefault) {
                AmDefault = event.Command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged: {
            bool disabled = !CommandEnabled(Command);
            if (disabled != bool(State & sfDisabled)) {
                SetState(sfDisabled, disabled);
                DrawView();
            }
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TButton::PressFromKey()
{
    PressWithFeedback(100, 0);
}

void TButton::PressWithFeedback(unsigned downMs, unsigned upMs)
{
    TProgram* app = TProgram::Application;
    // the program reads on during a pause; without a program, the pause is a plain wait
    auto pause = [app](unsigned ms) {
        if (app) return app->ReadAhead(ms);
        Delay(ms);
        return false;
    };
    DrawState(true);
    if (app) app->Flush();
    bool stopped = pause(downMs);
    DrawState(false);
    if (app) app->Flush();
    // A stopped first wait skips the second, but the button is pressed either way.
    if (!stopped && upMs > 0) pause(upMs);
    Press();
}

bool TButton::LettersReachButtons() const
{
    return Owner && dynamic_cast<const TButton*>(Owner->Current) != nullptr;
}

bool TButton::PressedBy(const TEvent& event) const
{
    if ((State & sfDisabled) || !Exposed()) return false;
    if (event.What == evMouseDown) {
        // the face of the button, without its shadow
        TPoint p = MakeLocal(event.Where);
        return p.x >= 1 && p.x < Size.x - 1 && p.y >= 0 && p.y < Size.y - 1 && CellShows(this, p);
    }
    if (event.What != evKeyDown) return false;
    char c = HotKey(Title);
    if (c != 0 && (event.KeyCode == GetAltCode(c) || (LettersReachButtons() && UpCaseChar(event.CharCode()) == uint8_t(c))))
        return true;
    if ((State & sfFocused) && event.CharCode() == ' ') return true;
    return AmDefault && event.KeyCode == kbEnter;
}

void TButton::MakeDefault(bool enable)
{
    // A button created as default gets its mark back through the broadcasts, so it sends none
    // itself.
    if (Flags & bfDefault) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press()
{
    // This goes out first so that input histories can record their text before the command closes
    // the dialog.
    Message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if (Flags & bfBroadcast) {
        Message(Owner, evBroadcast, Command, this);
    } else {
        TEvent e;
        e.What = evCommand;
        e.Command = Command;
        e.InfoPtr = this;
        PutEvent(e);
    }
}

void TButton::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}
