// Menu trees, the modal menu run, the menu bar, the drop-down box and the pop-up.
#include "tv/menus.h"

#include <utility>

#include <algorithm>

#include "tv/button.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/statusline.h"
#include "tv/stream.h"

// Builds, loads, stores, draws and runs trees of menu items; a tree is plain linked data, and a
// view shows one level of it. HandleEvent puts the starting event back and runs Execute modally,
// and Execute opens a submenu as a new box, run the same way from inside its own loop. A box that
// leaves without using its event puts it back, so the loop above reads it next, while a chosen
// command returns outwards through the nested calls. Menu->Default carries the last item from one
// run to the next, and pendingDisabledChoice carries a disabled command out to the top menu.
TMenuItem::~TMenuItem()
{
    delete SubMenu;
}

TMenu::~TMenu()
{
    for (TMenuItem* p = Items; p;) {
        // An item's destructor frees its submenu but not its siblings, so the list is walked here,
        // and Next must be read before the item is gone.
        TMenuItem* next = p->Next;
        delete p;
        p = next;
    }
}

TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t keyCode, uint16_t command,
                   uint16_t helpCtx, TMenuItem* next)
{
    auto* p = new TMenuItem;
    p->Name = name;
    p->Param = param;
    p->KeyCode = keyCode;
    p->Command = command;
    p->HelpCtx = helpCtx;
    // This is only the state at building time; UpdateDisabled renews it when the command set
    // changes.
    p->Disabled = !TView::CommandEnabled(command);
    p->Next = next;
    return p;
}

TMenuItem* NewLine(TMenuItem* next)
{
    auto* p = new TMenuItem;
    p->Next = next;
    return p;
}

TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* subMenu, TMenuItem* next)
{
    // Command stays 0, the mark by which the rest of the code knows a submenu. Disabled stays
    // false, so the submenu opens even when all its commands are off.
    auto* p = new TMenuItem;
    p->Name = name;
    p->HelpCtx = helpCtx;
    p->SubMenu = subMenu;
    p->Next = next;
    return p;
}

TMenu* NewMenu(TMenuItem* items)
{
    return new TMenu(items);
}

// ---------------------------------------------------------------- the menu view

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu)
{
    // Broadcasts bring cmCommandSetChanged to HandleEvent; without them the disabled flags would
    // stay as they were built.
    EventMask |= evBroadcast;
}

namespace {

// Menus deeper than this are a damaged stream, not a menu.
constexpr int kMaxMenuDepth = 16;

TMenu* ReadMenu(TStream& s, int depth)
{
    auto* menu = new TMenu;
    uint16_t count = s.ReadU16();
    // tail points at the link to fill next, so items keep the stream's order. An item is linked
    // before its fields are read, so the menu owns it even when reading stops halfway.
    TMenuItem** tail = &menu->Items;
    for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
        auto* p = new TMenuItem;
        *tail = p;
        tail = &p->Next;
        p->Name = s.ReadStr();
        p->Command = s.ReadU16();
        p->Disabled = s.ReadBool();
        p->KeyCode = s.ReadU16();
        p->HelpCtx = s.ReadU16();
        p->Param = s.ReadStr();
        if (s.ReadBool()) {
            // The top menu has depth 0, so a menu at depth 16 is still read but a submenu inside
            // it is an error. This bounds the recursion whatever the stream holds.
            if (depth >= kMaxMenuDepth) {
                s.Error(stReadError, 0);
                break;
            }
            p->SubMenu = ReadMenu(s, depth + 1);
        }
    }
    uint16_t def = s.ReadU16();
    // Places count from 1: a stored 3 steps twice, to the third item. With 0, or a place beyond
    // the last item, the default stays the first item.
    menu->Default = menu->Items;
    TMenuItem* p = menu->Items;
    for (uint16_t i = 1; p && i < def; ++i) p = p->Next;
    if (def != 0 && p) menu->Default = p;
    return menu;
}

void WriteMenu(TStream& s, const TMenu* menu)
{
    // The first pass counts the items and finds the default's place, since the count must precede
    // the items. A null menu is written as two zeros and reads back as an empty menu. The order of
    // the fields below must match ReadMenu.
    uint16_t count = 0, def = 0;
    for (TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
        ++count;
        if (p == menu->Default) def = count;
    }
    s.WriteU16(count);
    for (TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
        s.WriteStr(p->Name);
        s.WriteU16(p->Command);
        s.WriteBool(p->Disabled);
        s.WriteU16(p->KeyCode);
        s.WriteU16(p->HelpCtx);
        s.WriteStr(p->Param);
        s.WriteBool(p->SubMenu != nullptr);
        if (p->SubMenu) WriteMenu(s, p->SubMenu);
    }
    s.WriteU16(def);
}

}  // namespace

TMenuView::TMenuView(StreamableInit, TStream& s) : TView(streamableInit, s), ParentMenu(nullptr)
{
    Menu = ReadMenu(s, 0);
    OwnsMenu = true;
}

void TMenuView::Store(TStream& s) const
{
    TView::Store(s);
    WriteMenu(s, Menu);
}

TMenuView::~TMenuView()
{
    if (OwnsMenu) delete Menu;
}

const TPalette& TMenuView::GetPalette() const
{
    static const TPalette p = MakePalette({2, 3, 4, 5, 6, 7});
    return p;
}

TMenuView* TMenuView::TopMenu()
{
    TMenuView* p = this;
    while (p->ParentMenu) p = p->ParentMenu;
    return p;
}

TMenuItem* TMenuView::FindItem(char ch)
{
    if (!Menu || ch == 0) return nullptr;
    // Separators and disabled items are passed over, so a disabled item's letter chooses nothing,
    // and a later enabled item with the same letter is found instead.
    char c = char(UpCaseChar(uint8_t(ch)));
    for (TMenuItem* p = Menu->Items; p; p = p->Next)
        if (!p->IsLine() && !p->Disabled && ::HotKey(p->Name) == c) return p;
    return nullptr;
}

namespace {

// Searches depth first, so the earliest item in tree order wins when two share a key. It does not
// look at Disabled; callers test CommandEnabled themselves. Items with kbNoKey never match.
TMenuItem* FindHotKey(TMenuItem* p, uint16_t keyCode)
{
    for (; p; p = p->Next) {
        if (p->IsLine()) continue;
        if (p->Command == 0) {
            if (p->SubMenu)
                if (TMenuItem* q = FindHotKey(p->SubMenu->Items, keyCode)) return q;
        } else if (p->KeyCode != kbNoKey && p->KeyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// A disabled item chosen in a box: told once the whole menu has closed.
uint16_t pendingDisabledChoice = 0;

}  // namespace

TDisabledMenuChoice& DisabledMenuChoice()
{
    static TDisabledMenuChoice choice;
    return choice;
}

TMenuItem* TMenuView::HotKey(uint16_t keyCode)
{
    return Menu ? FindHotKey(Menu->Items, keyCode) : nullptr;
}

TRect TMenuView::GetItemRect(TMenuItem*)
{
    // An empty rectangle contains no point, so TrackMouse finds no item unless a derived class
    // says where its items lie.
    return TRect(0, 0, 0, 0);
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
{
    return new TMenuBox(bounds, menu, parentMenu);
}

uint16_t TMenuView::GetHelpCtx()
{
    // Goes from the innermost menu outwards, so an item without a help context takes that of the
    // item whose box it stands in.
    for (TMenuView* c = this; c; c = c->ParentMenu)
        if (c->Current && !c->Current->IsLine() && c->Current->HelpCtx != hcNoContext) return c->Current->HelpCtx;
    return hcNoContext;
}

void TMenuView::NextItem()
{
    Current = Current && Current->Next ? Current->Next : Menu->Items;
}

void TMenuView::PrevItem()
{
    // Items link forwards only, so the one before is found by walking from the head. With no
    // current item, as with the first, the walk ends on the last item.
    TMenuItem* p = Current == Menu->Items || !Current ? nullptr : Menu->Items;
    if (!p) {
        // from the first item back to the last
        for (p = Menu->Items; p && p->Next; p = p->Next) {
        }
        Current = p;
        return;
    }
    while (p->Next != Current) p = p->Next;
    Current = p;
}

void TMenuView::MoveToItem(bool forwards)
{
    if (!Current) return;
    TMenuItem* start = Current;
    // Steps over separators, wrapping at the ends. Coming back to start ends the loop, so a menu
    // of nothing but separators cannot hold it forever.
    do {
        if (forwards)
            NextItem();
        else
            PrevItem();
    } while (Current->IsLine() && Current != start);
}

// Whether the mouse is over the bar item whose box this menu is.
bool TMenuView::MouseInParentItem(const TEvent& event)
{
    if (!ParentMenu || !ParentMenu->IsBar() || !ParentMenu->Current) return false;
    // The item's rectangle is in the bar's coordinates, so the mouse must be made local to the bar
    // and not to this box.
    return ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(event.Where));
}

bool TMenuView::MouseInMenus(const TEvent& event)
{
    for (TMenuView* p = ParentMenu; p; p = p->ParentMenu)
        if (p->MouseInView(event.Where)) return true;
    return false;
}

// Makes the item under the mouse current, or none when the mouse is off them all. mouseActive is
// only ever set here, never cleared: it records that the mouse has been on an item at some time in
// this run.
void TMenuView::TrackMouse(const TEvent& event, bool& mouseActive)
{
    TPoint mouse = MakeLocal(event.Where);
    for (TMenuItem* p = Menu->Items; p; p = p->Next) {
        if (GetItemRect(p).Contains(mouse)) {
            Current = p;
            mouseActive = true;
            return;
        }
    }
    Current = nullptr;
}

// Each turn of the loop takes one event, which may move Current, set chosen or set leave; the code
// after the switch then redraws, opens a submenu or settles the result. Keeping these steps apart
// lets keys and mouse share one path. A missing or empty menu gives 0 at once.
uint16_t TMenuView::Execute()
{
    if (!Menu || !Menu->Items) return 0;
    // on a bar, once a box is open, moving along the bar opens the next box at once
    bool openAtOnce = false;
    bool mouseActive = false;
    uint16_t result = 0;
    TMenuItem* shown = nullptr;
    // The remembered default may be a separator, which cannot be chosen, so the start moves on to
    // the next real item.
    Current = Menu->Default ? Menu->Default : Menu->Items;
    if (Current->IsLine()) MoveToItem(true);
    DrawView();
    shown = Current;
    TEvent e;
    bool leave = false;
    while (!leave) {
        bool chosen = false;
        {
            TUserWait wait;
            GetEvent(e);
        }
        switch (e.What) {
        case evMouseDown:
            if (MouseInView(e.Where) || MouseInParentItem(e)) {
                TrackMouse(e, mouseActive);
                if (IsBar()) openAtOnce = true;
            } else {
                leave = true;
            }
            break;
        case evMouseUp:
            // A release on the bar title that opened this box keeps it open on its default item. A
            // release on an item chooses it. Off the items, the menu closes if the mouse had been
            // on one or is inside the view; otherwise the default is highlighted again.
            TrackMouse(e, mouseActive);
            if (MouseInParentItem(e))
                Current = Menu->Default;
            else if (Current && !Current->IsLine())
                chosen = true;
            else if (mouseActive || MouseInView(e.Where))
                leave = true;
            else
                Current = Menu->Default ? Menu->Default : Menu->Items;
            break;
        case evMouseMove:
            if (e.Buttons) {
                TrackMouse(e, mouseActive);
                // Dragging onto another part of the parent menus closes this box, and the move is
                // handed up so that the parent can follow it.
                if (!(MouseInView(e.Where) || MouseInParentItem(e)) && MouseInMenus(e)) leave = true;
            }
            break;
        case evKeyDown:
            switch (e.KeyCode) {
            case kbUp:
            case kbDown:
                if (!IsBar())
                    MoveToItem(e.KeyCode == kbDown);
                else if (e.KeyCode == kbDown)
                    openAtOnce = true;
                break;
            case kbLeft:
            case kbRight:
                // inside a box the bar moves: the box closes and hands the key up
                if (!ParentMenu)
                    MoveToItem(e.KeyCode == kbRight);
                else
                    leave = true;
                break;
            case kbHome:
            case kbEnd:
                if (!IsBar()) {
                    // Home starts at the first item; End steps back from there, which wraps to the
                    // last. Both end past any separator.
                    Current = Menu->Items;
                    if (e.KeyCode == kbEnd)
                        MoveToItem(false);
                    else if (Current->IsLine())
                        MoveToItem(true);
                }
                break;
            case kbEnter:
                if (IsBar()) openAtOnce = true;
                chosen = true;
                break;
            case kbEsc:
                // Esc in a box of the bar closes the whole menu, in a nested box only that box
                leave = true;
                if (!ParentMenu || !ParentMenu->IsBar()) ClearEvent(e);
                break;
            default: {
                // A plain letter is looked up in this menu, an Alt letter in the top one. If no
                // item has it, the key is tried as a shortcut over the whole tree. An Alt letter
                // naming another item of the top menu makes this box leave and hand the key up,
                // while the letter of the item this box hangs from does nothing.
                TMenuView* target = this;
                char ch = GetAltChar(e.KeyCode);
                if (ch == 0)
                    ch = char(e.CharCode());
                else
                    target = TopMenu();
                TMenuItem* p = target->FindItem(ch);
                if (!p) {
                    p = TopMenu()->HotKey(e.KeyCode);
                    if (p && CommandEnabled(p->Command)) {
                        result = p->Command;
                        leave = true;
                    }
                } else if (target == this) {
                    if (IsBar()) openAtOnce = true;
                    chosen = true;
                    Current = p;
                } else if (ParentMenu != target || ParentMenu->Current != p) {
                    leave = true;
                }
                break;
            }
            }
            break;
        case evCommand:
            if (e.Command == cmMenu) {
                // cmMenu folds the boxes back to the top menu, which goes on running. Clearing
                // openAtOnce keeps the bar from opening the same box again.
                openAtOnce = false;
                if (ParentMenu) leave = true;
            } else {
                leave = true;
            }
            break;
        default:
            break;
        }
        if (shown != Current) {
            shown = Current;
            DrawView();
        }
        // openAtOnce opens submenus only; a command on the bar still needs chosen. A separator can
        // become current under the mouse, so it is ruled out here.
        if ((chosen || (!leave && openAtOnce)) && Current && !Current->IsLine()) {
            if (Current->Command == 0) {
                if (Current->SubMenu) {
                    // The new box must see the same press or move, so that a drag begun on the bar
                    // goes on inside the box.
                    if (e.What & (evMouseDown | evMouseMove)) PutEvent(e);
                    TRect r = GetItemRect(Current);
                    // Turns the item's rectangle into the owner's coordinates and starts the box
                    // on the row below the item; the far corner is the limit within which the box
                    // sizes itself.
                    r.a.x += Origin.x;
                    r.a.y = r.b.y + Origin.y;
                    r.b = Owner->Size;
                    // a box stays above the status line, which goes on saying what its items do
                    if (TProgram::StatusLine && TProgram::StatusLine->Owner == Owner &&
                        (TProgram::StatusLine->State & sfVisible))
                        r.b.y = std::min<int>(r.b.y, TProgram::StatusLine->Origin.y);
                    // Lines up the texts: the first bar item starts at column 1 with its name at
                    // 2, and a box at column 0 also has its names at 2.
                    if (IsBar()) r.a.x--;
                    // The top menu makes the boxes of all levels, so overriding NewSubView there
                    // changes every box.
                    TMenuView* box = TopMenu()->NewSubView(r, Current->SubMenu, this);
                    try {
                        result = Owner->ExecView(box);
                    } catch (...) {
                        delete box;
                        throw;
                    }
                    delete box;
                    // A disabled choice waiting to be told closes this level too, and so on up to
                    // the top.
                    if (pendingDisabledChoice != 0) leave = true;
                }
            } else if (chosen) {
                result = Current->Command;
            }
        }
        // An enabled command ends every level, since the loop above meets it here as its box's
        // result. Clearing the event keeps it from being handed up as unused.
        if (result != 0 && CommandEnabled(result)) {
            leave = true;
            ClearEvent(e);
        } else {
            const TDisabledMenuChoice& told = DisabledMenuChoice();
            // Only a choice made at this level counts, and both callbacks must be set. Otherwise
            // the result drops to 0 and the menu stays open.
            if (chosen && result != 0 && Current && result == Current->Command && told.Waits && told.Tell &&
                told.Waits(result)) {
                // the menu closes first, so that what the program says stands over the desktop
                pendingDisabledChoice = result;
                leave = true;
                ClearEvent(e);
            }
            result = 0;
        }
    }
    // A box hands its unused event to the loop above: Left closes the box, then the bar reads
    // Left, moves, and opens the next box as openAtOnce is still set. The top menu puts back only
    // commands, so a key or click that closed it goes no further.
    if (e.What != evNothing && (ParentMenu || e.What == evCommand)) PutEvent(e);
    if (Current) {
        // Remembers the item for the next opening, then redraws without a highlight. If the mouse
        // left no item current, the earlier default stays.
        Menu->Default = Current;
        Current = nullptr;
        DrawView();
    }
    if (!ParentMenu && pendingDisabledChoice != 0) {
        // The pending command is cleared before Tell runs, so a menu opened from within Tell does
        // not find it and close at once.
        const uint16_t command = std::exchange(pendingDisabledChoice, 0);
        if (DisabledMenuChoice().Tell) DisabledMenuChoice().Tell(command);
    }
    return result;
}

bool TMenuView::UpdateDisabled(TMenu* menu)
{
    bool changed = false;
    for (TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
        if (p->IsLine()) continue;
        if (p->Command == 0) {
            if (p->SubMenu && UpdateDisabled(p->SubMenu)) changed = true;
        } else {
            // Only items with a command are compared. A change deep in a submenu also reports
            // true, though the view draws just its own level.
            bool disabled = !CommandEnabled(p->Command);
            if (disabled != p->Disabled) {
                p->Disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

void TMenuView::HandleEvent(TEvent& event)
{
    if (!Menu) return;
    auto run = [&] {
        // Execute reads the starting event again as its first, so the click or Alt letter that
        // woke the menu also picks the item.
        PutEvent(event);
        uint16_t command = Owner->ExecView(this);
        if (command != 0 && CommandEnabled(command)) {
            TEvent e;
            e.What = evCommand;
            e.Command = command;
            PutEvent(e);
        }
        ClearEvent(event);
    };
    switch (event.What) {
    case evMouseDown:
        run();
        break;
    case evKeyDown:
        if (FindItem(GetAltChar(event.KeyCode))) {
            run();
        } else if (TMenuItem* p = HotKey(event.KeyCode); p && CommandEnabled(p->Command)) {
            // A shortcut skips the modal run: the key event is turned into the item's command and
            // put back for the normal command path.
            event.What = evCommand;
            event.Command = p->Command;
            event.InfoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        }
        break;
    case evCommand:
        if (event.Command == cmMenu) run();
        break;
    case evBroadcast:
        if (event.Command == cmCommandSetChanged && UpdateDisabled(Menu)) DrawView();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- bar

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu)
{
    GrowMode = gfGrowHiX;
    // Preprocessing lets the bar see Alt letters and shortcuts before the focused view can use
    // them.
    Options |= ofPreProcess;
    OwnsMenu = true;
}

void TMenuBar::Draw()
{
    // The low byte picks the text colour and the high byte the hot letter's: 0x0301 takes entry 1
    // for text and 3 for the letter. The disabled pairs use one entry twice, so the hot letter
    // does not stand out.
    uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
    uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cNormal), Size.x);
    int x = 1;
    for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
        if (p->IsLine()) continue;
        int l = CStrLen(p->Name);
        // An item that does not fit is left out, and x then lies past the right edge, so no later
        // item is drawn either.
        if (x + l < Size.x) {
            uint16_t color = p->Disabled ? (p == Current ? cSelDisabled : cNormDisabled)
                                         : (p == Current ? cSelect : cNormal);
            b.MoveChar(x, ' ', uint8_t(color), 1);
            b.MoveCStr(x + 1, p->Name, color);
            b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
        }
        x += l + 2;
    }
    WriteLine(0, 0, Size.x, 1, b);
}

TRect TMenuBar::GetItemRect(TMenuItem* item)
{
    int x = 1;
    for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
        if (p->IsLine()) continue;
        // Must match the steps in Draw, or clicks would land on the wrong item. A four-letter name
        // at x 1 covers columns 1 to 6, and the next item starts at 7.
        int w = CStrLen(p->Name) + 2;
        if (p == item) return TRect(x, 0, x + w, 1);
        x += w;
    }
    return TRect(0, 0, 0, 0);
}

// ---------------------------------------------------------------- box

namespace {

TRect BoxBounds(const TRect& bounds, TMenu* menu)
{
    // The height starts with the two frame rows, and separators take a row too. A four-letter name
    // with the param "F3" needs 4 + 6 + 2 + 2 = 14 columns.
    int w = 10, h = 2;
    for (TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
        if (!p->IsLine()) {
            int l = CStrLen(p->Name) + 6;
            if (p->Command == 0)
                l += 3;
            else if (!p->Param.empty())
                l += CStrLen(p->Param) + 2;
            w = std::max(w, l);
        }
        ++h;
    }
    // The box keeps its left and top edges if it fits, else it slides back to the far edge. Width
    // 14 at column 70 with a limit of 80 starts at 66.
    TRect r = bounds;
    if (r.a.x + w < r.b.x)
        r.b.x = r.a.x + w;
    else
        r.a.x = r.b.x - w;
    if (r.a.y + h < r.b.y)
        r.b.y = r.a.y + h;
    else
        r.a.y = r.b.y - h;
    return r;
}

constexpr uint8_t kSubMenuMark = 0x10;  // ►

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxBounds(bounds, menu), menu, parentMenu)
{
    State |= sfShadow;
    Options |= ofPreProcess;
}

void TMenuBox::Draw()
{
    uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
    uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
    uint8_t frame = uint8_t(cNormal);
    int w = Size.x;
    TDrawBuffer b;
    auto frameLine = [&](uint8_t left, uint8_t fill, uint8_t right) {
        b.MoveChar(0, fill, frame, w);
        b.PutChar(0, left);
        b.PutChar(w - 1, right);
    };
    int y = 0;
    frameLine(0xDA, 0xC4, 0xBF);
    WriteLine(0, y++, w, 1, b);
    for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
        if (p->IsLine()) {
            frameLine(0xC3, 0xC4, 0xB4);
        } else {
            uint16_t color = p->Disabled ? (p == Current ? cSelDisabled : cNormDisabled)
                                         : (p == Current ? cSelect : cNormal);
            frameLine(0xB3, ' ', 0xB3);
            // The highlight covers all but the two frame columns. The submenu mark or the param
            // ends at column w - 3: with w 14, a two-letter param fills columns 10 and 11.
            b.MoveChar(1, ' ', uint8_t(color), w - 2);
            b.MoveCStr(2, p->Name, color);
            if (p->Command == 0)
                b.PutChar(w - 3, kSubMenuMark);
            else if (!p->Param.empty())
                b.MoveStr(w - 2 - CStrLen(p->Param), p->Param, uint8_t(color));
        }
        WriteLine(0, y++, w, 1, b);
    }
    frameLine(0xC0, 0xC4, 0xD9);
    WriteLine(0, y, w, 1, b);
}

TRect TMenuBox::GetItemRect(TMenuItem* item)
{
    // Row 0 is the frame, and separators count, so the rows agree with Draw. The frame columns
    // belong to no item.
    int y = 1;
    for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y)
        if (p == item) return TRect(2, y, Size.x - 2, y + 1);
    return TRect(0, 0, 0, 0);
}

// ---------------------------------------------------------------- pop-up

TMenuPopup::TMenuPopup(const TRect& bounds, TMenu* menu) : TMenuBox(bounds, menu, nullptr)
{
    // No bar stands behind a pop-up, so it must free the tree itself.
    OwnsMenu = true;
}

void TMenuPopup::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        // Tries the Alt letter, then the plain letter, then shortcuts in the whole tree. An
        // enabled command is sent without a modal run.
        TMenuItem* p = FindItem(GetAltChar(event.KeyCode));
        if (!p) p = FindItem(char(event.CharCode()));
        if (!p) p = HotKey(event.KeyCode);
        if (p && p->Command != 0 && CommandEnabled(p->Command)) {
            event.What = evCommand;
            event.Command = p->Command;
            event.InfoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
            return;
        }
        // An Alt letter that sent no command is used up here, so the base handler does not start a
        // modal run for it.
        if (GetAltChar(event.KeyCode)) ClearEvent(event);
    }
    TMenuBox::HandleEvent(event);
}
