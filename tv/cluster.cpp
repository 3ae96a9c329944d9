// Clusters: drawing in columns, keys, hot letters and the mouse; the three kinds of marks.
#include "tv/cluster.h"

#include "tv/button.h"
#include "tv/collections.h"
#include "tv/group.h"
#include "tv/stream.h"

namespace {

// The markers of the focused item on screens without colours: » and «.
constexpr uint8_t kFocusLeft = 0xAF;
constexpr uint8_t kFocusRight = 0xAE;

constexpr uint8_t kBullet = 0x07;  // •

// Writes the low byte first whatever the machine's byte order, so 0x1234 is stored as 34 12.
void PutLE(void* rec, uint32_t v, int bytes)
{
    auto* p = static_cast<uint8_t*>(rec);
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint32_t GetLE(const void* rec, int bytes)
{
    auto* p = static_cast<const uint8_t*>(rec);
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> strings) : TView(bounds), Strings(std::move(strings))
{
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Column 2 is the cell between the brackets of the icon, where the mark goes.
    SetCursor(2, 0);
    ShowCursor();
}

TCluster::TCluster(StreamableInit, TStream& s) : TView(streamableInit, s)
{
    Value = s.ReadU32();
    Sel = s.ReadI16();
    EnableMask = s.ReadU32();
    TStringCollection strings(streamableInit, s);
    for (int i = 0; i < strings.Count(); ++i) Strings.push_back(strings.Str(i));
    // whether it can be selected follows the items that are enabled
    SetButtonState(0, true);
}

void TCluster::Store(TStream& s) const
{
    TView::Store(s);
    s.WriteU32(Value);
    s.WriteI16(Sel);
    s.WriteU32(EnableMask);
    // the items in their own order, not sorted
    TStringCollection strings(int(Strings.size()), 0);
    for (const std::string& t : Strings) strings.AtInsert(strings.Count(), new std::string(t));
    strings.Store(s);
}

const TPalette& TCluster::GetPalette() const
{
    // normal, selected, normal hot letter, selected hot letter, disabled
    static const TPalette p = MakePalette({16, 17, 18, 18, 31});
    return p;
}

uint16_t TCluster::GetHelpCtx()
{
    if (HelpCtx == hcNoContext) return hcNoContext;
    // The items use consecutive help contexts: with HelpCtx 100, item 3 answers 103.
    return uint16_t(HelpCtx + Sel);
}

uint16_t TCluster::DataSize()
{
    return 2;
}

void TCluster::GetData(void* rec)
{
    // The record carries the low 16 bits of Value; TMultiCheckBoxes overrides the three data
    // methods to carry 32.
    PutLE(rec, Value & 0xFFFF, 2);
}

void TCluster::SetData(const void* rec)
{
    Value = GetLE(rec, 2);
    DrawView();
}

bool TCluster::ButtonState(int item) const
{
    // A position without an item counts as disabled, so the key loops step over it.
    if (item < 0 || item >= Count()) return false;
    // The mask has 32 bits; later items have none and count as enabled.
    if (item > 31) return true;
    return (EnableMask & (uint32_t(1) << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable)
{
    if (enable)
        EnableMask |= mask;
    else
        EnableMask &= ~mask;
    int n = Count();
    // Shifting a 32-bit value by 32 is undefined, so with 32 items or more the option stays as it
    // is. With 3 items all is 7, and the cluster can be selected while one of those bits is set.
    if (n < 32) {
        uint32_t all = (uint32_t(1) << n) - 1;
        if (EnableMask & all)
            Options |= ofSelectable;
        else
            Options &= uint16_t(~ofSelectable);
    }
    DrawView();
}

bool TCluster::Mark(int)
{
    return false;
}

uint8_t TCluster::MultiMark(int item)
{
    // The result is an index into the marker string, where DrawBox puts a blank at 0 and the mark
    // at 1.
    return Mark(item) ? 1 : 0;
}

void TCluster::Press(int) {}

void TCluster::MovedTo(int) {}

void TCluster::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfFocused)) DrawView();
}

int TCluster::Row(int item) const
{
    // Items fill a column from top to bottom before the next begins: with 3 rows, item 5 is on row
    // 2 of column 1.
    return item % Rows();
}

int TCluster::Column(int item) const
{
    int rows = Rows();
    if (item < rows) return 0;
    // each column is as wide as its longest text, with room for the icon and a gap
    int width = 0, col = -6, len = 0;
    // Starting col at -6 cancels the first addition. With 2 rows and texts of 4 and 6 cells, item
    // 2 starts at 0 + 6 + 6 = 12. An index past the last item also works, and gives the place
    // where a further column would start; FindSel and the focus marker use this.
    for (int i = 0; i <= item; ++i) {
        if (i % rows == 0) {
            col += width + 6;
            width = 0;
        }
        if (i < Count()) len = CStrLen(Strings[size_t(i)]);
        if (len > width) width = len;
    }
    return col;
}

int TCluster::FindSel(TPoint p) const
{
    if (!GetExtent().Contains(p)) return -1;
    int rows = Rows();
    int i = 0;
    while (i < Count() && p.x >= Column(i + rows)) i += rows;
    // The last column may be short, so a row below its final item gives -1.
    int s = i + p.y;
    return s < Count() ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, char marker)
{
    char m[2] = {' ', marker};
    DrawMultiBox(icon, std::string_view(m, 2));
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view marker)
{
    uint16_t cNorm = GetColor(0x0301);
    uint16_t cSel = GetColor(0x0402);
    uint16_t cDis = GetColor(0x0505);
    int rows = Rows();
    bool focused = State & sfFocused;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', uint8_t(cNorm), Size.x);
        for (int cur = y; cur < Count(); cur += rows) {
            int col = Column(cur);
            // Skips an item that starts beyond the view or whose text would not fit in the draw
            // buffer.
            if (col >= Size.x || col + CStrLen(Strings[size_t(cur)]) + 5 >= TDrawBuffer::MaxViewWidth) continue;
            uint16_t color = !ButtonState(cur) ? cDis : (cur == Sel && focused) ? cSel : cNorm;
            // The fill runs to the right edge, and the columns drawn later paint over their own
            // part.
            b.MoveChar(col, ' ', uint8_t(color), Size.x - col);
            b.MoveStr(col, icon, uint8_t(color));
            uint8_t mark = MultiMark(cur);
            // A state with no character in the marker string leaves the icon's blank.
            if (mark < marker.size()) b.PutChar(col + 2, uint8_t(marker[mark]));
            b.MoveCStr(col + 5, Strings[size_t(cur)], color);
            if (ShowMarkers && focused && cur == Sel) {
                b.PutChar(col, kFocusLeft);
                int next = Column(cur + rows) - 1;
                if (next < Size.x) b.PutChar(next, kFocusRight);
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::MoveSel(int tries, int s)
{
    // More tries than items means that a full circle found nothing enabled, so Sel stays.
    if (tries > Count()) return;
    Sel = int16_t(s);
    MovedTo(Sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    int n = Count();
    if (event.What == evMouseDown) {
        int i = FindSel(MakeLocal(event.Where));
        // The selection moves on the press, but Value changes on the release, in Press.
        if (i >= 0 && ButtonState(i)) Sel = int16_t(i);
        DrawView();
        do {
            int at = FindSel(MakeLocal(event.Where));
            // The cursor shows while the pointer is over the chosen item, as a sign that a release
            // there will count.
            if (at == Sel && ButtonState(Sel))
                ShowCursor();
            else
                HideCursor();
        } while (MouseEvent(event, evMouseMove));
        ShowCursor();
        // The position is tested again after the loop, so a release over another item or outside
        // presses nothing.
        if (FindSel(MakeLocal(event.Where)) == Sel && ButtonState(Sel)) {
            Press(Sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;

    bool focused = State & sfFocused;
    int rows = Rows();
    int s = Sel;
    int tries = 0;
    switch (CtrlToArrow(event.KeyCode)) {
    case kbUp:
        // Without the focus an arrow belongs to another view; it is left uncleared and goes on to
        // the hot-letter search.
        if (!focused) break;
        do {
            ++tries;
            if (--s < 0) s = n - 1;
        } while (!ButtonState(s) && tries <= n);
        MoveSel(tries, s);
        ClearEvent(event);
        return;
    case kbDown:
        if (!focused) break;
        do {
            ++tries;
            if (++s >= n) s = 0;
        } while (!ButtonState(s) && tries <= n);
        MoveSel(tries, s);
        ClearEvent(event);
        return;
    case kbRight:
        if (!focused) break;
        // the same row of the next column; from the last column the next row of the first
        do {
            ++tries;
            s += rows;
            if (s >= n) {
                // With 7 items in 3 rows, item 6 goes to 9, past the end, and then to (9 + 1) % 3
                // = 1, the second row of the first column.
                s = (s + 1) % rows;
                // With fewer items than rows, that row can be empty too.
                if (s >= n) s = 0;
            }
        } while (!ButtonState(s) && tries <= n);
        MoveSel(tries, s);
        ClearEvent(event);
        return;
    case kbLeft:
        if (!focused) break;
        do {
            ++tries;
            if (s > 0) {
                s -= rows;
                if (s < 0) {
                    // The row above in the last column: with 7 items in 3 rows, item 1 gives -2
                    // and then 9 - 2 - 1 = 6. Item 2 gives 7, which has no item, so the last one
                    // is taken.
                    s = ((n + rows - 1) / rows) * rows + s - 1;
                    if (s >= n) s = n - 1;
                }
            } else {
                s = n - 1;
            }
        } while (!ButtonState(s) && tries <= n);
        MoveSel(tries, s);
        ClearEvent(event);
        return;
    default:
        break;
    }

    for (int i = 0; i < n; ++i) {
        char c = HotKey(Strings[size_t(i)]);
        if (c == 0) continue;
        // A plain letter counts when the cluster has the focus or after the focused view has let
        // it pass; Alt and the letter need neither.
        bool plain = (Owner && Owner->Phase == phPostProcess) || focused;
        bool hit = event.KeyCode == GetAltCode(c) || (plain && UpCaseChar(event.CharCode()) == uint8_t(c));
        if (!hit) continue;
        if (ButtonState(i)) {
            // Focus can fail, for example when the view that has it will not let go. Then the item
            // is not pressed, but the key is still used up.
            if (Focus()) {
                Sel = int16_t(i);
                MovedTo(Sel);
                Press(Sel);
                DrawView();
            }
            ClearEvent(event);
        }
        // The first item with the letter ends the search. If it is disabled, the event is left for
        // other views.
        return;
    }
    if (event.CharCode() == ' ' && focused && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
        ClearEvent(event);
    }
}

// ---------------------------------------------------------------- radio buttons

void TRadioButtons::Draw()
{
    DrawBox(" ( ) ", char(kBullet));
}

bool TRadioButtons::Mark(int item)
{
    // Value is the number of the chosen button here, not a set of bits.
    return uint32_t(item) == Value;
}

void TRadioButtons::MovedTo(int item)
{
    // Moving with the arrows chooses the button at once, without Space.
    Value = uint32_t(item);
}

void TRadioButtons::Press(int item)
{
    Value = uint32_t(item);
}

void TRadioButtons::SetData(const void* rec)
{
    TCluster::SetData(rec);
    // a value that names no button leaves the cursor on the first
    Sel = int16_t(Value < Strings.size() ? Value : 0);
    DrawView();
}

// ---------------------------------------------------------------- check boxes

void TCheckBoxes::Draw()
{
    DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item)
{
    // One bit stands for one item: item 2 is marked when Value has the bit 4. Items from 32 on
    // have no bit and stay unmarked.
    return item < 32 && (Value & (uint32_t(1) << item)) != 0;
}

void TCheckBoxes::Press(int item)
{
    if (item < 32) Value ^= uint32_t(1) << item;
}

// ---------------------------------------------------------------- multi-state check boxes

TMultiCheckBoxes::TMultiCheckBoxes(const TRect& bounds, std::vector<std::string> strings, uint8_t selRange,
                                   uint16_t flags, std::string_view states)
    : TCluster(bounds, std::move(strings)), SelRange(selRange), Flags(flags), States(states)
{
}

TMultiCheckBoxes::TMultiCheckBoxes(StreamableInit, TStream& s) : TCluster(streamableInit, s)
{
    SelRange = s.ReadU8();
    Flags = s.ReadU16();
    States = s.ReadStr();
}

void TMultiCheckBoxes::Store(TStream& s) const
{
    TCluster::Store(s);
    s.WriteU8(SelRange);
    s.WriteU16(Flags);
    s.WriteStr(States);
}

void TMultiCheckBoxes::Draw()
{
    DrawMultiBox(" [ ] ", States);
}

uint8_t TMultiCheckBoxes::MultiMark(int item)
{
    // The high byte of Flags is the number of bits per item and the low byte their mask. With
    // 0x0203, item 3 is read from bits 6 and 7.
    unsigned shift = unsigned(item) * (Flags >> 8);
    if (shift >= 32) return 0;
    return uint8_t((Value >> shift) & (Flags & 0xFF));
}

void TMultiCheckBoxes::Press(int item)
{
    unsigned shift = unsigned(item) * (Flags >> 8);
    if (shift >= 32 || SelRange == 0) return;
    uint32_t mask = uint32_t(Flags & 0xFF) << shift;
    int cur = int((Value & mask) >> shift) - 1;
    // A press counts down and wraps: with SelRange 3, state 2 becomes 1, then 0, then 2 again. A
    // stored state too large for the range also goes to the highest one.
    if (cur < 0 || cur >= SelRange) cur = SelRange - 1;
    // Clearing the item's own bits before setting them leaves its neighbours as they were.
    Value = (Value & ~mask) | ((uint32_t(cur) << shift) & mask);
}

uint16_t TMultiCheckBoxes::DataSize()
{
    return 4;
}

void TMultiCheckBoxes::GetData(void* rec)
{
    PutLE(rec, Value, 4);
}

void TMultiCheckBoxes::SetData(const void* rec)
{
    Value = GetLE(rec, 4);
    DrawView();
}
