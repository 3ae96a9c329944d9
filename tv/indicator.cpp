// Drawing of the editor's indicator.
#include "tv/indicator.h"

#include <algorithm>
#include <string>

namespace {

// Draws the cursor's place and the modified mark over a piece of frame line. SetValue stores new
// values and redraws only on a change; Draw reads them back together with the active state, which
// picks colour and line style.
constexpr uint8_t kSingleLine = 0xC4;  // ─
constexpr uint8_t kDoubleLine = 0xCD;  // ═
constexpr uint8_t kModifiedMark = 0x0F;  // ☼
// The column of the ':' between line and column, so that the numbers keep their place.
constexpr int kColonAt = 8;

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds)
{
    GrowMode = gfGrowLoY | gfGrowHiY;
}

const TPalette& TIndicator::GetPalette() const
{
    // the frame's colours: passive, active
    static const TPalette p = MakePalette({1, 2});
    return p;
}

void TIndicator::Draw()
{
    bool active = GetState(sfActive);
    uint8_t color = uint8_t(GetColor(active ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, active ? kDoubleLine : kSingleLine, color, Size.x);
    if (Modified) b.PutChar(0, kModifiedMark);
    std::string line = std::to_string(Location.y + 1);
    std::string text = " " + line + ":" + std::to_string(Location.x + 1) + " ";
    int x = kColonAt - int(line.size()) - 1;
    if (x < 1) x = 1;
    // A text that would pass the right edge moves left, over the mark if need be, but not beyond
    // column 0.
    if (x + int(text.size()) > Size.x) x = std::max(0, Size.x - int(text.size()));
    b.MoveStr(x, text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TIndicator::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    // The look depends on the active state, so a change of it must redraw.
    if (aState == sfActive || aState == sfDragging) DrawView();
}

void TIndicator::SetValue(TPoint location, bool modified)
{
    if (location == Location && modified == Modified) return;
    Location = location;
    Modified = modified;
    DrawView();
}
