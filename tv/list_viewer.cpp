// List viewers: drawing in columns, keys, the mouse and the link with the scroll bars.
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

// an empty list says so in the program's own language
const char* TListViewer::EmptyText = "<vuoto>";

namespace {

constexpr uint8_t kDivider = 0xB3;  // │
// The markers of focused and selected items on screens without colours: » « → ← and none.
constexpr uint8_t kMarkers[] = {0xAF, 0xAE, 0x1A, 0x1B, ' ', ' '};
// While the mouse is held outside the list, every fourth auto repeat scrolls one item.
constexpr int kMouseAutosToSkip = 4;

}  // namespace

// numCols is raised to at least 1, because the column width and the scroll steps are divided by
// it.
TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(int16_t(std::max(numCols, 1)))
{
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast;
    if (VScrollBar) {
        // One column pages by one row less than the view, so a row stays in sight: 10 rows page by
        // 9. Three columns of 10 rows page by 30 and step by 10, a whole column.
        if (NumCols == 1)
            VScrollBar->SetStep(Size.y - 1, 1);
        else
            VScrollBar->SetStep(Size.y * NumCols, Size.y);
    }
    if (HScrollBar) HScrollBar->SetStep(Size.x / NumCols, 1);
}

TListViewer::TListViewer(StreamableInit, TStream& s)
    : TView(streamableInit, s), HScrollBar(nullptr), VScrollBar(nullptr), NumCols(1)
{
    s.GetPeerViewPtr(HScrollBar);
    s.GetPeerViewPtr(VScrollBar);
    // The numbers come in the order Store writes them. Negative ones are raised, NumCols to 1
    // since it is a divisor, the others to 0.
    NumCols = int16_t(std::max<int>(s.ReadI16(), 1));
    TopItem = int16_t(std::max<int>(s.ReadI16(), 0));
    Focused = int16_t(std::max<int>(s.ReadI16(), 0));
    Range = int16_t(std::max<int>(s.ReadI16(), 0));
}

void TListViewer::Store(TStream& s) const
{
    TView::Store(s);
    s.PutPeerViewPtr(HScrollBar);
    s.PutPeerViewPtr(VScrollBar);
    s.WriteI16(NumCols);
    s.WriteI16(TopItem);
    s.WriteI16(Focused);
    s.WriteI16(Range);
}

const TPalette& TListViewer::GetPalette() const
{
    // active, inactive, focused, selected, divider
    static const TPalette p = MakePalette({26, 26, 27, 28, 29});
    return p;
}

std::string TListViewer::GetText(int, int)
{
    return {};
}

bool TListViewer::IsSelected(int item)
{
    return item == Focused;
}

void TListViewer::SelectItem(int)
{
    // The item number is not sent: the receiver gets the viewer and can read Focused from it.
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw()
{
    bool active = GetState(sfSelected | sfActive);
    uint8_t normal = uint8_t(GetColor(active ? 1 : 2));
    uint8_t focusedColor = uint8_t(GetColor(3));
    uint8_t selected = uint8_t(GetColor(4));
    uint8_t divider = uint8_t(GetColor(5));
    // The horizontal bar's value is the number of characters hidden at the left of each text.
    int indent = IsFellow(HScrollBar) ? HScrollBar->Value : 0;
    // The extra cell is for the divider. A single column in a view 20 wide gets 21 cells, so its
    // divider falls at cell 20, just outside the view.
    int colWidth = Size.x / NumCols + 1;
    TDrawBuffer b;
    for (int i = 0; i < Size.y; ++i) {
        for (int j = 0; j < NumCols; ++j) {
            // Items run down a column, then on into the next: with 10 rows and TopItem 20, row 3
            // of column 1 shows 10 + 3 + 20 = 33.
            int item = j * Size.y + i + TopItem;
            int curCol = j * colWidth;
            uint8_t color;
            int marker;
            // This test comes before IsSelected, which by default is true for the focused item
            // too. In an inactive list that item falls through to the selected colour.
            if (active && Focused == item && Range > 0) {
                color = focusedColor;
                SetCursor(curCol + 1, i);
                marker = 0;
            } else if (item < Range && IsSelected(item)) {
                color = selected;
                marker = 2;
            } else {
                color = normal;
                marker = 4;
            }
            b.MoveChar(curCol, ' ', color, colWidth);
            if (item < Range) {
                // The indent is added because that many leading characters are dropped: width 21
                // and indent 5 ask for 26. A text no longer than the indent leaves the cell blank.
                std::string text = GetText(item, colWidth + indent);
                if (int(text.size()) > indent)
                    b.MoveStr(curCol + 1, std::string_view(text).substr(size_t(indent), size_t(colWidth)), color);
                if (ShowMarkers) {
                    // marker is the index of a pair in kMarkers: the left glyph, then the right
                    // one, placed just before the divider.
                    b.PutChar(curCol, kMarkers[marker]);
                    b.PutChar(curCol + colWidth - 2, kMarkers[marker + 1]);
                }
            } else if (i == 0 && j == 0) {
                b.MoveStr(curCol + 1, EmptyText, uint8_t(GetColor(1)));
            }
            // Written after the text, which may have run over this cell.
            b.MoveChar(curCol + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, i, Size.x, 1, b);
    }
}

void TListViewer::FocusItem(int item)
{
    Focused = int16_t(item);
    // At least 1, so that the remainders below never divide by zero in a view without height.
    int rows = std::max(Size.y, 1);
    if (item < TopItem) {
        // Several columns scroll by whole columns: with 10 rows, item 17 puts 10 at the top.
        TopItem = int16_t(NumCols == 1 ? item : item - item % rows);
    } else if (item >= TopItem + rows * NumCols) {
        // The item lands in the last row or last column. With 10 rows and TopItem 0, item 12 in
        // one column gives top 3; item 47 in three columns gives 47 - 7 - 20 = 20.
        TopItem = int16_t(NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1));
    }
    if (TopItem < 0) TopItem = 0;
    // Focused is already set here, so a cmScrollBarChanged that comes back from this finds the
    // same item.
    if (IsFellow(VScrollBar))
        VScrollBar->SetValue(item);
    DrawView();
}

void TListViewer::FocusItemNum(int item)
{
    if (item < 0)
        item = 0;
    else if (item >= Range && Range > 0)
        item = Range - 1;
    // An empty list has no item to focus, so Focused stays as it is.
    if (Range != 0) FocusItem(item);
}

void TListViewer::SetRange(int range)
{
    Range = int16_t(std::max(range, 0));
    // A list that shrinks below the focus starts again at its first item, not at its new last one:
    // Focused 30 with a range of 10 becomes 0.
    if (Focused >= Range) Focused = 0;
    if (TopItem >= Range) TopItem = 0;
    // The bar's value is an item number, which is why it runs to Range - 1.
    if (IsFellow(VScrollBar))
        VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
    DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds)
{
    TView::ChangeBounds(bounds);
    if (IsFellow(HScrollBar)) HScrollBar->SetStep(Size.x / NumCols, HScrollBar->ArStep);
    if (IsFellow(VScrollBar)) VScrollBar->SetStep(Size.y, VScrollBar->ArStep);
}

void TListViewer::SetState(uint16_t aState, bool enable)
{
    // The base goes first, since the state it sets is asked for below.
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        bool show = GetState(sfActive | sfVisible);
        for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
            if (!IsFellow(bar)) continue;
            if (show)
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

int TListViewer::ItemAt(TPoint mouse) const
{
    int colWidth = Size.x / NumCols + 1;
    // The reverse of the item formula in Draw. The result may lie past Range, so it has to go
    // through FocusItemNum.
    return mouse.y + Size.y * (mouse.x / colWidth) + TopItem;
}

void TListViewer::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        // Kept now, because MouseEvent puts later events into event.
        bool doubleClick = event.Double;
        int oldItem = Focused;
        int newItem = MouseInView(event.Where) ? ItemAt(MakeLocal(event.Where)) : oldItem;
        int count = 0;
        do {
            // An item found in one pass is focused at the start of the next.
            if (newItem != oldItem) {
                FocusItemNum(newItem);
                DrawView();
            }
            oldItem = newItem;
            TPoint mouse = MakeLocal(event.Where);
            if (MouseInView(event.Where)) {
                newItem = ItemAt(mouse);
            } else {
                // held outside the list: it scrolls on a slower beat than the auto repeat
                if (event.What == evMouseAuto) ++count;
                if (count == kMouseAutosToSkip) {
                    count = 0;
                    if (NumCols == 1) {
                        if (mouse.y < 0)
                            newItem = Focused - 1;
                        else if (mouse.y >= Size.y)
                            newItem = Focused + 1;
                    } else {
                        // Beside the columns the focus moves by a whole column; above or below
                        // them it goes to the first or last item of its group of rows: with 10
                        // rows, 27 goes to 20 or 29.
                        int rows = std::max(Size.y, 1);
                        if (mouse.x < 0)
                            newItem = Focused - Size.y;
                        else if (mouse.x >= Size.x)
                            newItem = Focused + Size.y;
                        else if (mouse.y < 0)
                            newItem = Focused - Focused % rows;
                        else if (mouse.y >= Size.y)
                            newItem = Focused - Focused % rows + rows - 1;
                    }
                }
            }
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // The item found in the last pass has not been focused yet.
        FocusItemNum(newItem);
        DrawView();
        // In an empty list Focused is not below Range, so a double click selects nothing.
        if (doubleClick && Range > Focused) SelectItem(Focused);
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        int newItem;
        if (event.CharCode() == ' ' && Focused < Range) {
            SelectItem(Focused);
            newItem = Focused;
        } else {
            int page = Size.y * NumCols;
            switch (CtrlToArrow(event.KeyCode)) {
            case kbUp: newItem = Focused - 1; break;
            case kbDown: newItem = Focused + 1; break;
            case kbRight:
                // Returning before ClearEvent leaves the key to others when there is no column to
                // move to.
                if (NumCols <= 1) return;
                newItem = Focused + Size.y;
                break;
            case kbLeft:
                if (NumCols <= 1) return;
                newItem = Focused - Size.y;
                break;
            case kbPgDn: newItem = Focused + page; break;
            case kbPgUp: newItem = Focused - page; break;
            // Home and End stay on the visible page: TopItem 20 with 10 rows in one column gives
            // 20 and 29.
            case kbHome: newItem = TopItem; break;
            case kbEnd: newItem = TopItem + page - 1; break;
            case kbCtrlPgDn: newItem = Range - 1; break;
            case kbCtrlPgUp: newItem = 0; break;
            default: return;
            }
        }
        // Steps past either end are cut here, so the cases above need no checks.
        FocusItemNum(newItem);
        DrawView();
        ClearEvent(event);
    } else if (event.What == evBroadcast && (Options & ofSelectable) && event.InfoPtr) {
        // InfoPtr is not null here, so it cannot match a missing bar.
        if (event.Command == cmScrollBarClicked && (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
            Focus();
        } else if (event.Command == cmScrollBarChanged) {
            if (event.InfoPtr == VScrollBar) {
                FocusItemNum(VScrollBar->Value);
                DrawView();
            } else if (event.InfoPtr == HScrollBar) {
                // The focus stays; Draw reads the bar's new value as its indent.
                DrawView();
            }
        }
    }
}
