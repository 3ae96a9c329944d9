// Sorted list boxes and their incremental search.
#include "tv/sorted_list_box.h"

#include "tv/collections.h"

namespace {

// Whether the first count characters of a and b agree, whatever their case.
bool EqualPrefix(const std::string& a, const std::string& b, int count)
{
    if (int(a.size()) < count || int(b.size()) < count) return false;
    for (int i = 0; i < count; ++i)
        if (UpCaseChar(uint8_t(a[size_t(i)])) != UpCaseChar(uint8_t(b[size_t(i)]))) return false;
    return true;
}

}  // namespace

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListBox(bounds, numCols, scrollBar)
{
    ShowCursor();
    SetCursor(1, 0);
}

void TSortedListBox::NewList(TCollection* list)
{
    TListBox::NewList(list);
    SearchPos = 0;
}

const void* TSortedListBox::GetKey(const std::string& s)
{
    return &s;
}

void TSortedListBox::Draw()
{
    TListBox::Draw();
    if (SearchPos > 0) SetCursor(Cursor.x + SearchPos, Cursor.y);
}

void TSortedListBox::HandleEvent(TEvent& event)
{
    int oldValue = Focused;
    TListBox::HandleEvent(event);
    if (oldValue != Focused && SearchPos != 0) {
        // another item: the search starts again, and the cursor goes back to the item's start
        SearchPos = 0;
        DrawView();
    }
    auto* sorted = dynamic_cast<TSortedCollection*>(List);
    if (event.What != evKeyDown || event.CharCode() == 0 || !sorted) return;

    int value = Focused;
    std::string cur = value < Range ? GetText(value, 255) : std::string();
    int oldPos = SearchPos;
    if (event.KeyCode == kbBack) {
        if (SearchPos == 0) return;
        --SearchPos;
        cur.resize(size_t(SearchPos));
    } else if (event.CharCode() == '.') {
        // jumps to the part after the dot of the focused item
        size_t dot = cur.find('.');
        SearchPos = int16_t(dot == std::string::npos ? 0 : dot + 1);
    } else {
        ++SearchPos;
        cur.resize(size_t(SearchPos - 1));
        cur += char(event.CharCode());
    }
    sorted->Search(GetKey(cur), value);
    if (value < Range) {
        std::string found = GetText(value, 255);
        if (EqualPrefix(found, cur, SearchPos)) {
            if (value != oldValue) FocusItem(value);
            DrawView();
        } else {
            SearchPos = int16_t(oldPos);
        }
    } else {
        SearchPos = int16_t(oldPos);
    }
    uint8_t ch = event.CharCode();
    if (SearchPos != oldPos || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) ClearEvent(event);
}
