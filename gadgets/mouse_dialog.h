// The mouse options: the double-click interval on a bar, tried at once on a line that a double click
// changes, and the swap of the left and right buttons.
#pragma once

#include <cstdint>

#include "tv/dialog.h"
#include "tv/static_text.h"

class TScrollBar;

// A line of text on which every press of the mouse is taken; a double click switches its colour.
class TDoubleClickTester : public TStaticText {
public:
    TDoubleClickTester(const TRect& bounds, std::string_view text);

    void Draw() override;
    // The dialog's label colours: normal, and highlighted after a double click.
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    bool Clicked = false;
};

// "Opzioni Mouse", 40 x 11, centred. Its data: one word, bit 0 the button swap. The bar sets the
// framework's double-click interval while the dialog is open; a Cancel (button, Esc or close box)
// puts back the interval it found.
class TMouseDialog : public TDialog {
public:
    TMouseDialog();

    void HandleEvent(TEvent& event) override;

    TScrollBar* DelayBar = nullptr;
    uint16_t OldDelay = 0;
};
