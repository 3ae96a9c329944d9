// The list box that takes no part in its dialog's data: its record keeps the framework's size, but
// nothing is read from it or written to it (clearing the dialog leaves the list alone).
#pragma once

#include "tv/list_box.h"

// Stream form: the list box's.
class TNoDataListBox : public TListBox {
public:
    using TListBox::TListBox;
    TNoDataListBox(StreamableInit, TStream& s) : TListBox(streamableInit, s) {}

    void GetData(void* rec) override;
    void SetData(const void* rec) override;
};
