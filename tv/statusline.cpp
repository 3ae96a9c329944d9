// The status line.
#include "tv/statusline.h"

#include "tv/group.h"
#include "tv/stream.h"

// Shows the items of the first definition whose range holds the help context, and turns a click or
// a key into the item's command. Definitions and items are linked lists: the status line frees its
// definitions, and a definition frees its items but not the next definition. The constructors and
// Update call FindItems, which points Items into one definition's list; drawing, mouse and keys
// then work from that list.
TStatusDef::~TStatusDef()
{
    for (TStatusItem* p = Items; p;) {
        TStatusItem* next = p->Next;
        delete p;
        p = next;
    }
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), Defs(defs)
{
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

TStatusLine::TStatusLine(StreamableInit, TStream& s) : TView(streamableInit, s), Defs(nullptr)
{
    // The tail points at the link to fill next, which keeps the stored order. Nodes are linked as
    // soon as they are made, so the destructor also frees a list that a read error cut short.
    TStatusDef** defTail = &Defs;
    uint16_t defs = s.ReadU16();
    for (uint16_t d = 0; d < defs && s.Status == stOk; ++d) {
        uint16_t min = s.ReadU16(), max = s.ReadU16();
        auto* def = new TStatusDef(min, max, nullptr);
        *defTail = def;
        defTail = &def->Next;
        TStatusItem** tail = &def->Items;
        uint16_t items = s.ReadU16();
        for (uint16_t i = 0; i < items && s.Status == stOk; ++i) {
            std::string text = s.ReadStr();
            uint16_t key = s.ReadU16();
            uint16_t command = s.ReadU16();
            *tail = new TStatusItem(text, key, command);
            tail = &(*tail)->Next;
        }
    }
    FindItems();
}

void TStatusLine::Store(TStream& s) const
{
    TView::Store(s);
    uint16_t defs = 0;
    for (TStatusDef* d = Defs; d; d = d->Next) ++defs;
    s.WriteU16(defs);
    for (TStatusDef* d = Defs; d; d = d->Next) {
        s.WriteU16(d->Min);
        s.WriteU16(d->Max);
        uint16_t items = 0;
        for (TStatusItem* p = d->Items; p; p = p->Next) ++items;
        s.WriteU16(items);
        for (TStatusItem* p = d->Items; p; p = p->Next) {
            s.WriteStr(p->Text);
            s.WriteU16(p->KeyCode);
            s.WriteU16(p->Command);
        }
    }
}

TStatusLine::~TStatusLine()
{
    for (TStatusDef* d = Defs; d;) {
        TStatusDef* next = d->Next;
        delete d;
        d = next;
    }
}

const TPalette& TStatusLine::GetPalette() const
{
    static const TPalette p = MakePalette({2, 3, 4, 5, 6, 7});
    return p;
}

void TStatusLine::FindItems()
{
    // Both ends of a range count and the first match wins: with 0..999 before 0..65535, context
    // 1000 takes the second. Without a match no item shows.
    TStatusDef* d = Defs;
    while (d && (HelpCtx < d->Min || HelpCtx > d->Max)) d = d->Next;
    Items = d ? d->Items : nullptr;
}

void TStatusLine::Draw()
{
    DrawSelect(nullptr);
}

void TStatusLine::DrawSelect(TStatusItem* selected)
{
    uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
    uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cNormal), Size.x);
    int x = 0;
    for (TStatusItem* p = Items; p; p = p->Next) {
        if (p->Text.empty()) continue;
        int l = CStrLen(p->Text);
        if (x + l < Size.x) {
            bool enabled = CommandEnabled(p->Command);
            uint16_t color = enabled ? (p == selected ? cSelect : cNormal) : (p == selected ? cSelDisabled : cNormDisabled);
            b.MoveChar(x, ' ', uint8_t(color), 1);
            b.MoveCStr(x + 1, p->Text, color);
            b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
        }
        // x moves on even past an item that did not fit, so no later item is drawn in its place. A
        // text of 8 cells at 0 takes cells 0 to 9, and the next starts at 10.
        x += l + 2;
    }
    if (x < Size.x - 2) {
        std::string hint = Hint(HelpCtx);
        if (!hint.empty()) {
            b.MoveStr(x, "\xB3 ", uint8_t(cNormal));
            x += 2;
            // With x at 72 of 80 cells, a longer hint is cut to 8.
            if (int(hint.size()) + x > Size.x) hint.resize(size_t(Size.x - x));
            b.MoveStr(x, hint, uint8_t(cNormal));
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

TStatusItem* TStatusLine::ItemMouseIsIn(TPoint mouse)
{
    if (mouse.y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* p = Items; p; p = p->Next) {
        if (p->Text.empty()) continue;
        // Must match the widths in DrawSelect, or clicks would land on a neighbour.
        int k = x + CStrLen(p->Text) + 2;
        if (mouse.x >= x && mouse.x < k) return p;
        x = k;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: {
        TStatusItem* t = nullptr;
        do {
            TStatusItem* p = ItemMouseIsIn(MakeLocal(event.Where));
            if (p != t) DrawSelect(t = p);
        } while (MouseEvent(event, evMouseMove));
        // t is the item under the pointer when tracking ended, null when it was on none. A
        // disabled item is highlighted but sends nothing.
        if (t && CommandEnabled(t->Command)) {
            TEvent e;
            e.What = evCommand;
            e.Command = t->Command;
            PutEvent(e);
        }
        ClearEvent(event);
        DrawView();
        break;
    }
    case evKeyDown:
        for (TStatusItem* p = Items; p; p = p->Next) {
            // Items with an empty text count here too. The event becomes the command in place and
            // is not cleared, so that later handlers receive the command.
            if (event.KeyCode == p->KeyCode && CommandEnabled(p->Command)) {
                event.What = evCommand;
                event.Command = p->Command;
                event.InfoPtr = nullptr;
                return;
            }
        }
        break;
    case evBroadcast:
        if (event.Command == cmCommandSetChanged) DrawView();
        break;
    default:
        break;
    }
}

std::string TStatusLine::Hint(uint16_t)
{
    return std::string();
}

void TStatusLine::Update()
{
    TView* p = TopView();
    uint16_t h = p ? p->GetHelpCtx() : uint16_t(hcNoContext);
    if (HelpCtx != h) {
        // Set before FindItems and DrawView, which both depend on it.
        HelpCtx = h;
        FindItems();
        DrawView();
    }
}
