// The colour dialog and its views.
#include "tv/color_dialog.h"

#include <algorithm>

#include "tv/button.h"
#include "tv/codepage.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"

namespace {

// Lets the user edit the attribute bytes of a palette, picked by group and item. Focusing a group
// fills the item list, and focusing an item loads its byte into the two colour grids and the
// sample. Choosing a colour goes the other way: the grid's OnChange writes one half of the byte in
// Pal and repaints the sample. Showing a colour uses SetColor, which does not call OnChange, so
// the two directions never feed each other. Pal is also the record that GetData and SetData
// exchange.
constexpr uint8_t kBlock = 0xDB;  // █
constexpr uint8_t kMark = 0x08;   // ◘

}  // namespace

// ---------------------------------------------------------------- name lists

TColorNameList::TColorNameList(const TRect& bounds, TScrollBar* vScrollBar) : TListViewer(bounds, 1, nullptr, vScrollBar)
{
}

std::string TColorNameList::GetText(int item, int maxLen)
{
    if (item < 0 || item >= int(Names.size())) return {};
    // A negative maxLen would turn into a huge size_t, hence the floor of 0.
    return Names[size_t(item)].substr(0, size_t(std::max(maxLen, 0)));
}

void TColorNameList::FocusItem(int item)
{
    TListViewer::FocusItem(item);
    // Passes on Focused, as the base list left it, and not the item asked for; it is called even
    // when the focus has not moved.
    if (OnFocus) OnFocus(Focused);
}

void TColorNameList::SetNames(std::vector<std::string> names, int focused)
{
    Names = std::move(names);
    SetRange(int(Names.size()));
    // The focus is forced into range: 5 in a list of 3 names becomes 2, and -1 becomes 0. An empty
    // list reports -1, so that the listener does not keep an item of the old names.
    if (Range > 0)
        FocusItem(std::clamp(focused, 0, Range - 1));
    else if (OnFocus)
        OnFocus(-1);
    DrawView();
}

// ---------------------------------------------------------------- colour grids

TColorSelector::TColorSelector(const TRect& bounds, int count) : TView(bounds), Count(count)
{
    // With ofFirstClick the click that selects the grid also picks a colour.
    Options |= ofSelectable | ofFirstClick;
    ShowCursor();
}

void TColorSelector::Draw()
{
    TDrawBuffer b;
    // the cells between and after the grid take the dialog's static text colour
    uint8_t filler = MapColor(6);
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', filler, Size.x);
        for (int col = 0; col < PerRow; ++col) {
            int c = row * PerRow + col;
            // The last row may be only partly filled.
            if (c >= Count) break;
            // cells are set whole: the buffer's writers take an attribute of 0 (black) for "keep"
            for (int i = 0; i < CellWidth; ++i) b[col * CellWidth + i] = TCell{kBlock, uint8_t(c)};
            // Colour 0 would draw its mark black on black, so it gets light grey.
            if (c == Color) b[col * CellWidth + 1] = TCell{kMark, uint8_t(c == 0 ? 0x07 : c)};
        }
        WriteLine(0, row, Size.x, 1, b);
    }
    SetCursor((Color % PerRow) * CellWidth + 1, Color / PerRow);
}

// Only shows the colour, without OnChange; one past the end becomes the last, so 12 in a grid of 8
// shows as 7.
void TColorSelector::SetColor(uint8_t color)
{
    Color = uint8_t(std::min<int>(color, Count - 1));
    DrawView();
}

void TColorSelector::Choose(int color)
{
    if (color < 0 || color >= Count) return;
    if (color != Color) {
        Color = uint8_t(color);
        DrawView();
    }
    // Called even when the colour is the current one, so choosing it again still writes it to the
    // palette entry.
    if (OnChange) OnChange(Color);
}

void TColorSelector::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        // Handles the click itself, then each mouse move until the button is released, so that
        // dragging changes the colour as it goes.
        do {
            TPoint m = MakeLocal(event.Where);
            // Right of the last column the formula would give a colour of the next row, so x is
            // tested here; Choose drops numbers past the last colour.
            if (MouseInView(event.Where) && m.x < PerRow * CellWidth) Choose(m.y * PerRow + m.x / CellWidth);
        } while (MouseEvent(event, evMouseMove));
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        int c = Color;
        switch (CtrlToArrow(event.KeyCode)) {
        // Adding Count first keeps the remainder from going negative: with 16 colours, left from 0
        // gives 15 % 16 = 15.
        case kbLeft: c = (c + Count - 1) % Count; break;
        case kbRight: c = (c + 1) % Count; break;
        case kbUp: c = (c + Count - PerRow) % Count; break;
        case kbDown: c = (c + PerRow) % Count; break;
        // Returns without clearing the event, so other keys remain for the rest of the dialog.
        default: return;
        }
        Choose(c);
        ClearEvent(event);
    }
}

// ---------------------------------------------------------------- the sample

TColorDisplay::TColorDisplay(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

void TColorDisplay::Draw()
{
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', Attr, Size.x);
        // Centred on the middle row: 5 characters in a width of 12 start at column 3. Text wider
        // than the view starts at 0.
        if (row == Size.y / 2) b.MoveStr(std::max(0, (Size.x - int(Text.size())) / 2), Text, Attr);
        WriteLine(0, row, Size.x, 1, b);
    }
}

void TColorDisplay::SetAttr(uint8_t attr)
{
    Attr = attr;
    DrawView();
}

// ---------------------------------------------------------------- the dialog

TColorDialog::TColorDialog(const TPalette& palette, std::vector<TColorGroup> groups, int backgroundCount)
    : TDialog(TRect(0, 0, 61, 17 + (backgroundCount > 8 ? 4 : 2)), "Colori"), Pal(palette), Groups(std::move(groups)),
      backgroundCount_(backgroundCount > 8 ? 16 : 8)
{
    Options |= ofCentered;
    int bgRows = backgroundCount_ / TColorSelector::PerRow;
    // The dialog is 21 rows high with 16 backgrounds and 19 with 8, so the buttons start at row 18
    // or 16.
    int bottom = Size.y - 3;

    auto* groupBar = new TScrollBar(TRect(17, 3, 18, 15));
    GroupList = new TColorNameList(TRect(2, 3, 17, 15), groupBar);
    Insert(new TLabel(TRect(2, 2, 17, 3), "~G~ruppo", GroupList));
    Insert(GroupList);
    Insert(groupBar);

    auto* itemBar = new TScrollBar(TRect(41, 3, 42, 15));
    ItemList = new TColorNameList(TRect(20, 3, 41, 15), itemBar);
    Insert(new TLabel(TRect(20, 2, 41, 3), "~E~lemento", ItemList));
    Insert(ItemList);
    Insert(itemBar);

    Foreground = new TColorSelector(TRect(45, 3, 57, 7), 16);
    Insert(new TLabel(TRect(44, 2, 58, 3), "~P~rimo piano", Foreground));
    Insert(Foreground);
    Background = new TColorSelector(TRect(45, 9, 57, 9 + bgRows), backgroundCount_);
    Insert(new TLabel(TRect(44, 8, 58, 9), "~S~fondo", Background));
    Insert(Background);
    Display = new TColorDisplay(TRect(45, 10 + bgRows, 57, 13 + bgRows), "Testo");
    Insert(Display);

    Insert(new TButton(TRect(34, bottom, 44, bottom + 2), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(46, bottom, 58, bottom + 2), "Annulla", cmCancel, bfNormal));

    // Has to be sized before the names are set below, since ShowGroup indexes it.
    itemOfGroup_.assign(Groups.size(), 0);
    GroupList->OnFocus = [this](int g) { ShowGroup(g); };
    ItemList->OnFocus = [this](int i) { ShowItem(i); };
    Foreground->OnChange = [this](uint8_t c) { SetForeground(c); };
    Background->OnChange = [this](uint8_t c) { SetBackground(c); };

    std::vector<std::string> names;
    for (const TColorGroup& g : Groups) names.push_back(g.Name);
    // Focuses group 0 and so runs ShowGroup, ShowItem and ShowEntry at once; the views and
    // callbacks they use must exist by now.
    GroupList->SetNames(std::move(names), 0);
    SelectNext(false);
}

// Finds the palette byte of the current item, or nullptr when there is no group, no item or no
// such entry. Index counts from 1, so 33 means Pal[32] and 0 means none. The pointer leads into
// Pal itself, so writing through it edits the palette.
uint8_t* TColorDialog::Entry()
{
    if (group_ < 0 || group_ >= int(Groups.size())) return nullptr;
    const auto& items = Groups[size_t(group_)].Items;
    int item = itemOfGroup_[size_t(group_)];
    if (item < 0 || item >= int(items.size())) return nullptr;
    uint8_t index = items[size_t(item)].Index;
    if (index == 0 || index > Pal.size()) return nullptr;
    return reinterpret_cast<uint8_t*>(&Pal[index - 1u]);
}

void TColorDialog::ShowEntry()
{
    const uint8_t* e = Entry();
    uint8_t attr = e ? *e : 0;
    Foreground->SetColor(attr & 0x0F);
    // With 8 backgrounds the mask drops bit 7: 0x9E gives 9 & 7 = 1.
    Background->SetColor(uint8_t((attr >> 4) & (backgroundCount_ - 1)));
    Display->SetAttr(attr);
}

void TColorDialog::ShowGroup(int group)
{
    if (group < 0 || group >= int(Groups.size())) return;
    int focus = itemOfGroup_[size_t(group)];
    // Set before SetNames, which calls ShowItem at once; otherwise the new list's focus would be
    // stored as the old group's remembered item.
    group_ = group;
    std::vector<std::string> names;
    for (const TColorItem& i : Groups[size_t(group)].Items) names.push_back(i.Name);
    ItemList->SetNames(std::move(names), focus);
    ShowEntry();
}

void TColorDialog::ShowItem(int item)
{
    // Remembered per group, so coming back to a group restores its item; an empty group stores -1.
    if (group_ >= 0 && group_ < int(Groups.size())) itemOfGroup_[size_t(group_)] = item;
    ShowEntry();
}

void TColorDialog::SetForeground(uint8_t color)
{
    uint8_t* e = Entry();
    if (!e) return;
    *e = uint8_t((*e & 0xF0) | (color & 0x0F));
    Display->SetAttr(*e);
}

void TColorDialog::SetBackground(uint8_t color)
{
    uint8_t* e = Entry();
    if (!e) return;
    // With 8 backgrounds bit 7, the blink bit, is kept: 0x9E with colour 2 becomes 0xAE. With 16
    // it is part of the colour, and the same choice gives 0x2E.
    uint8_t keep = backgroundCount_ == 16 ? 0x0F : 0x8F;
    *e = uint8_t((*e & keep) | ((color << 4) & ~keep & 0xF0));
    Display->SetAttr(*e);
}

uint16_t TColorDialog::DataSize()
{
    return uint16_t(Pal.size());
}

void TColorDialog::GetData(void* rec)
{
    // The record is the whole palette, so rec needs room for DataSize bytes.
    std::copy(Pal.begin(), Pal.end(), static_cast<char*>(rec));
}

void TColorDialog::SetData(const void* rec)
{
    const char* p = static_cast<const char*>(rec);
    // Takes as many bytes as Pal already has; its length never changes here. The grids and the
    // sample still show the old byte until ShowEntry runs.
    std::copy(p, p + Pal.size(), Pal.begin());
    ShowEntry();
}
