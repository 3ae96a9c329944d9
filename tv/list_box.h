// The list box: a one- or more-column list of texts with a vertical scroll bar; its record names the
// list and the focused item.
#pragma once

#include <cstdint>

#include "tv/list_viewer.h"

class TCollection;

// The list box's data record: the collection shown and the focused item. The pointer is a native
// one, so the record is sizeof(TListBoxRec) bytes (padding included, written as zeros) and is only
// ever exchanged within the running program.
struct TListBoxRec {
    TCollection* List;
    uint16_t Selection;
};

// Stream form: the list viewer's, then List (a registered collection, nil when there is none).
class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
    // A list read with the box belongs to the box, until it is given another list.
    TListBox(StreamableInit, TStream& s);
    ~TListBox() override;
    void Store(TStream& s) const override;

    // The item's text when the list holds strings (a string collection); a list box over other
    // items gives its own GetText.
    std::string GetText(int item, int maxLen) override;
    // Shows another list and focuses its first item. The list box destroys the list it showed before
    // (unless it is the same one) but never the one it shows: that belongs to whoever gave it.
    virtual void NewList(TCollection* list);

    uint16_t DataSize() override;
    // Gives the list shown and the focused item.
    void GetData(void* rec) override;
    // Shows the record's list (as NewList does) and focuses the record's item.
    void SetData(const void* rec) override;

    TCollection* List = nullptr;

private:
    TCollection* loadedList_ = nullptr;
};
