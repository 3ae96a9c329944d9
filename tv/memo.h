// The memo: an editor inside a dialog or window whose text is its data record (a 16-bit length and a
// buffer of MaxSize bytes, lines ended by CR LF).
#pragma once

#include "tv/editor.h"

class TMemo : public TEditor {
public:
    TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
          size_t bufSize);

    // list normal, list focused of the dialog
    const TPalette& GetPalette() const override;
    // Tab is left to the owner, to move to the next control.
    void HandleEvent(TEvent& event) override;

    // 2 + MaxSize bytes: the length (little-endian), the text, zeros after it.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    // A length above MaxSize is cut to it. The text comes in as not modified.
    void SetData(const void* rec) override;
};
