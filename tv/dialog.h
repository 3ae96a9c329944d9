// Dialogs: grey windows that end their modal run with OK, Cancel, Yes and No; Esc cancels and Enter
// presses the default button.
#pragma once

#include "tv/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    TDialog(StreamableInit, TStream& s) : TWindow(streamableInit, s) {}

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Cancel always closes; every other command asks the views.
    bool Valid(uint16_t command) override;
};
