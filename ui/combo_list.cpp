// The drop-down list control.
#include "ui/combo_list.h"

#include "tv/drawbuffer.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

namespace {

// Opens a modal list beside an input line and copies the chosen text into it. The button starts
// the window on a mouse press or PgDn; the list box writes each focused text into the window's
// Selection and posts a command for Enter, double click or Tab. The window ends its modal loop
// with that command, and DropDown reads Selection before deleting the window. The items belong to
// the button or to whoever shares them.
constexpr size_t kSelectionLen = 255;

}  // namespace

std::string TComboItems::ItemText(int index)
{
    return index >= 0 && index < Count() ? Str(index) : std::string();
}

TComboButton::TComboButton(const TRect& bounds, TInputLine* link, TComboItems* items)
    : TView(bounds), Link(link), Items(items)
{
    // Post-processing lets the button see PgDn while the line has the focus, and the broadcasts
    // tell it when the line gains or loses that focus.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

TComboButton::TComboButton(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    s.GetPeerViewPtr(Link);
    // The released object becomes the button's own, and the destructor deletes it because
    // OwnsItems starts out true.
    Items = s.GetAs<TComboItems>().release();
    LinkFocused = s.ReadBool();
}

TComboButton::~TComboButton()
{
    if (OwnsItems) delete Items;
}

void TComboButton::Store(TStream& s) const
{
    TView::Store(s);
    s.PutPeerViewPtr(Link);
    s.Put(Items);
    s.WriteBool(LinkFocused);
}

TComboButton* NewComboButton(const TRect& bounds, TInputLine* link, TComboItems* items)
{
    if (!link || !items) {
        delete items;
        return nullptr;
    }
    return new TComboButton(bounds, link, items);
}

const TPalette& TComboButton::GetPalette() const
{
    // arrow, sides: those of the history button
    static const TPalette p = MakePalette({22, 23});
    return p;
}

void TComboButton::Draw()
{
    TDrawBuffer b;
    // The colour pair's low byte, entry 2, paints the sides; the high byte, entry 1, paints the
    // part between the tildes.
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TComboButton::HandleEvent(TEvent& event)
{
    if (event.What == evBroadcast && Link && event.InfoPtr == Link &&
        (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
        // the line's label wants the same broadcast: it is noted, not taken
        LinkFocused = event.Command == cmReceivedFocus;
        return;
    }
    bool press = event.What == evMouseDown;
    bool pageDown = event.What == evKeyDown && event.KeyCode == kbPgDn && LinkFocused && Items && Items->Count() > 0;
    if ((press || pageDown) && Link && Items && Owner) {
        DropDown();
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
}

void TComboButton::DropDown()
{
    if (!Link->GetState(sfFocused)) Link->Select();
    // The list opens in the window that holds the line, not in a panel between them, which would
    // cut off its frame and scroll bar and leave room for only a few names.
    TGroup* host = Owner;
    // The bounds are turned into host coordinates by adding each origin passed on the way up: a
    // line at (10, 3, 30, 4) in a panel at (2, 5) becomes (12, 8, 32, 9).
    TRect r = Link->GetBounds();
    while (host->Owner && !dynamic_cast<TWindow*>(host)) {
        r.Move(host->Origin.x, host->Origin.y);
        host = host->Owner;
    }
    r.Grow(1, 1);
    r.b.y = host->Size.y - 1;
    int count = Items->Count();
    // Four items need six rows, two of them for the frame: a top at 7 puts the bottom at 13. The
    // next line keeps at least one row inside the frame, even for an empty list.
    if (r.b.y - r.a.y - 1 > count) r.b.y = r.a.y + count + 2;
    if (r.b.y - r.a.y < 3) r.b.y = r.a.y + 3;
    auto* window = new TComboWindow(r, Items, HelpCtx);
    uint16_t result = host->ExecView(window);
    // an empty list chooses nothing: the line keeps its text
    if (result != cmCancel && count > 0) {
        Link->Data = window->Selection.substr(0, size_t(Link->MaxLen > 0 ? Link->MaxLen : 0));
        Link->SelectAll(false);
        Link->DrawView();
    }
    delete window;
    // Done last, when the window is gone. Tab moves on even if an empty list gave no text.
    if (result == cmComboTakeAndNext) Owner->SelectNext(false);
}

TComboWindow::TComboWindow(const TRect& bounds, TComboItems* items, uint16_t listHelpCtx)
    : TWindow(bounds, "", wnNoNumber)
{
    Flags = wfClose;
    if (!items) return;
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    auto* list = new TComboListBox(r, 1, bar);
    list->NewList(items);
    list->HelpCtx = listHelpCtx;
    Insert(list);
    // Must follow Insert: FocusItem finds the window through Owner, and this call gives Selection
    // its first text.
    list->FocusItem(0);
}

TComboWindow::TComboWindow(StreamableInit, TStream& s) : TWindow(streamableInit, s)
{
    Selection = s.ReadString(kSelectionLen);
}

void TComboWindow::Store(TStream& s) const
{
    TWindow::Store(s);
    s.WriteString(Selection, kSelectionLen);
}

const TPalette& TComboWindow::GetPalette() const
{
    // This replaces the choice made by the Palette field, which has no effect on this window.
    static const TPalette p = MakePalette({19, 19, 21, 24, 25, 19, 20});
    return p;
}

void TComboWindow::HandleEvent(TEvent& event)
{
    if ((event.What == evKeyDown && event.KeyCode == kbEsc) ||
        (event.What == evMouseDown && (event.Buttons & mbRightButton))) {
        // Rewritten as cmCancel before the base handler runs, so the list does not see the key or
        // press. The close icon arrives as cmCancel too, through the modal branch of
        // TWindow::HandleEvent.
        event.What = evCommand;
        event.Command = cmCancel;
        event.InfoPtr = nullptr;
    }
    if (event.What == evCommand &&
        (event.Command == cmOK || event.Command == cmCancel || event.Command == cmComboTakeAndNext)) {
        EndModal(event.Command);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

TComboListBox::TComboListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TSortedListBox(bounds, numCols, scrollBar)
{
}

void TComboListBox::FocusItem(int item)
{
    TSortedListBox::FocusItem(item);
    auto* window = dynamic_cast<TComboWindow*>(Owner);
    if (List && window && item >= 0 && item < List->Count()) window->Selection = GetText(item, int(kSelectionLen));
}

std::string TComboListBox::GetText(int item, int maxLen)
{
    if (!List) return {};
    auto* items = dynamic_cast<TComboItems*>(List);
    // ItemText is virtual, so a collection can show something other than the string it stores.
    std::string s = items ? items->ItemText(item) : TSortedListBox::GetText(item, maxLen);
    return maxLen >= 0 && int(s.size()) > maxLen ? s.substr(0, size_t(maxLen)) : s;
}

const TPalette& TComboListBox::GetPalette() const
{
    static const TPalette p = MakePalette({6, 6, 7, 6, 6});
    return p;
}

void TComboListBox::HandleEvent(TEvent& event)
{
    if (!List) return;
    // The command is queued, not handled here; it comes back through the window, whose HandleEvent
    // ends the modal loop.
    auto post = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        PutEvent(e);
        ClearEvent(event);
    };
    if ((event.What == evMouseDown && event.Double) || (event.What == evKeyDown && event.KeyCode == kbEnter)) {
        post(cmOK);
        return;
    }
    // Caught here because TWindow would otherwise use Tab to move the focus among its subviews.
    if (event.What == evKeyDown && event.KeyCode == kbTab) {
        post(cmComboTakeAndNext);
        return;
    }
    // Only the character byte changes and the scan code stays: 0x1E61 for a small a becomes
    // 0x1E41.
    if (event.What == evKeyDown && event.CharCode() != 0)
        event.KeyCode = uint16_t((event.KeyCode & 0xFF00) | UpCaseChar(event.CharCode()));
    TSortedListBox::HandleEvent(event);
}

void RegisterComboTypes()
{
    if (AlreadyRegistered<RegisterComboTypes>())
        return;
    // Streams identify the types by these numbers, so changing one makes existing streams
    // unreadable.
    RegisterType<TComboItems>(18310);
    RegisterType<TComboListBox>(18311);
    RegisterType<TComboWindow>(18312);
    RegisterType<TComboButton>(18313);
}
