// The compact check boxes.
#include "ui/compact_check_boxes.h"

#include "tv/drawbuffer.h"
#include "tv/stream.h"

// Lays the items out down the columns, as many to a column as the view has rows, in cells
// CellWidth wide. Drawing, the cursor and mouse hits rest on the same arithmetic: item / rows is
// the column, item % rows the row, so a change of layout has to be made in Draw and BoxAt
// together. HandleEvent turns a click into an item through BoxAt, takes Left and Right itself and
// passes other events to the base class.
void TCompactCheckBoxes::Draw()
{
    const uint16_t cNorm = GetColor(0x0301);
    const uint16_t cSel = GetColor(0x0402);
    const uint16_t cDis = GetColor(0x0505);
    // At least one row, so that the divisions by rows hold for a view of no height.
    const int rows = Size.y > 0 ? Size.y : 1;
    const int count = int(Strings.size());
    const bool focused = State & sfFocused;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', uint8_t(cNorm), Size.x);
        for (int item = y; item < count; item += rows) {
            const int x = (item / rows) * CellWidth;
            // A column is drawn only if its whole mark fits the width.
            if (x + 3 > Size.x)
                break;
            const uint16_t color = !ButtonState(item) ? cDis : (item == Sel && focused) ? cSel : cNorm;
            b.MoveStr(x, Mark(item) ? "[X]" : "[ ]", uint8_t(color));
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    SetCursor((Sel / rows) * CellWidth + 1, Sel % rows);
}

int TCompactCheckBoxes::BoxAt(TPoint p) const
{
    // The fourth column of a cell is the gap between two marks and belongs to no box.
    if (!GetExtent().Contains(p) || p.x % CellWidth == CellWidth - 1)
        return -1;
    const int rows = Size.y > 0 ? Size.y : 1;
    // With 5 rows the point (9, 2) lies in column 9 / 4 = 2 and gives item 2 * 5 + 2 = 12.
    const int item = (p.x / CellWidth) * rows + p.y;
    return item < int(Strings.size()) ? item : -1;
}

void TCompactCheckBoxes::HandleEvent(TEvent& event)
{
    const int count = int(Strings.size());
    if (event.What == evMouseDown && (Options & ofSelectable)) {
        const int item = BoxAt(MakeLocal(event.Where));
        if (item >= 0 && ButtonState(item)) {
            if (!(State & sfSelected))
                Select();
            Sel = int16_t(item);
            Press(item);
            DrawView();
        }
        // A click on a gap or on a disabled box is used up as well.
        ClearEvent(event);
        return;
    }
    if (event.What == evKeyDown && (State & sfFocused)) {
        const bool right = event.KeyCode == kbRight;
        // At the first or last box the test fails and the key goes on to the base class.
        if ((right && Sel + 1 < count) || (event.KeyCode == kbLeft && Sel > 0)) {
            Sel = int16_t(Sel + (right ? 1 : -1));
            MovedTo(Sel);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
    TArrowCheckBoxes::HandleEvent(event);
}

void RegisterCompactCheckBoxesType()
{
    if (AlreadyRegistered<RegisterCompactCheckBoxesType>())
        return;
    RegisterType<TCompactCheckBoxes>(9120);
}
