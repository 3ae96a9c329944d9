// The tool bar: a frameless dialog that grows as two-line buttons are added to it, edge to edge,
// across or down; and the registration of the framed views' stream types.
#pragma once

#include <string_view>

#include "ui/framed_dialog.h"

// Stream form: the dialog's, then Vertical (1 byte), NextX and NextY (2 bytes each).
class TToolBarDialog : public TFramedDialog {
public:
    TToolBarDialog(const TRect& bounds, bool vertical);
    TToolBarDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // It cannot be resized: both limits are its size.
    void SizeLimits(TPoint& min, TPoint& max) override;
    // A greyed button pressed and released over it says why its command waits, as the menu's
    // greyed item does (DisabledMenuChoice); a button without a reason takes the press silently.
    void HandleEvent(TEvent& event) override;

    bool Vertical = false;
    // Where the next button goes.
    int16_t NextX = 0;
    int16_t NextY = 0;
    // Buttons without their top and bottom lines, for a desktop that has only their caption lines
    // free below a window (set in code before the buttons are added; not in the stream form).
    bool Compact = false;
};

// Adds a TToolBarButton at the next free place, growing the bar when it must; a button that would
// reach beyond the desktop is not added. A title with a carriage return makes a button of two lines
// (four with its top and bottom lines, two on a compact bar).
void AddToolBarButton(TToolBarDialog& toolBar, std::string_view title, uint16_t command);

// 5000 TFrameButton, 5001 TControlFrame, 5002 TFrameHistory, 5003 TFramedDialog, 5004 TToolBarButton,
// 5005 TToolBarDialog; once however often it is asked.
void RegisterToolBarTypes();
