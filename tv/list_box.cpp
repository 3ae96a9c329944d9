// List boxes.
#include "tv/list_box.h"

#include <cstddef>
#include <cstring>

#include "tv/collections.h"
#include "tv/stream.h"

// Shows a TCollection through the list viewer and exchanges it, with the focused item, through a
// data record. SetData passes the record's pointer to NewList, which takes the range from the
// list's count, and then focuses the recorded item; GetData hands out the pointer itself, not a
// copy of the list. A list read from a stream is remembered in loadedList_, so that the destructor
// deletes it and leaves a list given later alone.
TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar)
{
    SetRange(0);
}

TListBox::TListBox(StreamableInit, TStream& s) : TListViewer(streamableInit, s)
{
    List = s.GetAs<TCollection>().release();
    loadedList_ = List;
    // The stored Range may exceed the collection read: 10 over 4 items is cut to 4.
    if (Range > (List ? List->Count() : 0)) Range = int16_t(List ? List->Count() : 0);
}

TListBox::~TListBox()
{
    if (List && List == loadedList_) delete List;
}

void TListBox::Store(TStream& s) const
{
    TListViewer::Store(s);
    s.Put(List);
}

std::string TListBox::GetText(int item, int maxLen)
{
    auto* strings = dynamic_cast<TStringCollection*>(List);
    if (!strings || item < 0 || item >= strings->Count()) return {};
    const std::string& s = strings->Str(item);
    return maxLen >= 0 && int(s.size()) > maxLen ? s.substr(0, size_t(maxLen)) : s;
}

void TListBox::NewList(TCollection* list)
{
    if (List && List != list) delete List;
    // Giving the same list again keeps loadedList_, so a loaded list stays the box's to delete.
    if (List != list) loadedList_ = nullptr;
    List = list;
    SetRange(list ? list->Count() : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

uint16_t TListBox::DataSize()
{
    return uint16_t(sizeof(TListBoxRec));
}

// The record may stand at any offset of a dialog's record: it is read and written byte-wise.
void TListBox::GetData(void* rec)
{
    auto* bytes = static_cast<uint8_t*>(rec);
    std::memset(bytes, 0, sizeof(TListBoxRec));
    TCollection* list = List;
    uint16_t selection = uint16_t(Focused);
    std::memcpy(bytes + offsetof(TListBoxRec, List), &list, sizeof list);
    std::memcpy(bytes + offsetof(TListBoxRec, Selection), &selection, sizeof selection);
}

void TListBox::SetData(const void* rec)
{
    auto* bytes = static_cast<const uint8_t*>(rec);
    TCollection* list;
    uint16_t selection;
    std::memcpy(&list, bytes + offsetof(TListBoxRec, List), sizeof list);
    std::memcpy(&selection, bytes + offsetof(TListBoxRec, Selection), sizeof selection);
    // NewList focuses item 0, so the recorded selection has to follow it.
    NewList(list);
    FocusItemNum(selection);
    DrawView();
}
