// The sorted list box: typing the first letters of an item focuses it; the cursor stands behind the
// letters matched so far.
#pragma once

#include "tv/list_box.h"

// Stream form: the list box's (the platform registers no number for it; its descendants use the
// form). SearchPos starts at 0.
class TSortedListBox : public TListBox {
public:
    TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
    TSortedListBox(StreamableInit, TStream& s) : TListBox(streamableInit, s) {}

    void Draw() override;
    // Typed characters search a sorted collection (a TSortedCollection) from the start of its items.
    void HandleEvent(TEvent& event) override;
    void NewList(TCollection* list) override;
    // The key the collection's Search takes for a typed text: the string itself for a string
    // collection; a list of other items builds its own key (kept until the next call).
    virtual const void* GetKey(const std::string& s);

    // How many characters of the focused item the typed search has matched.
    int16_t SearchPos = 0;
};
