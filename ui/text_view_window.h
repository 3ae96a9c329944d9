// A read-only window on a text file (the system summary, the matrix catalogue): only the keys that
// move through the text pass, and Esc closes it.
#pragma once

#include "tv/edit_window.h"

class TTextViewWindow : public TEditWindow {
public:
    TTextViewWindow(const TRect& bounds, std::string_view fileName, int16_t number);

    void HandleEvent(TEvent& event) override;
    // Closing gives back the option that keeps menus open, which the opener switched off.
    bool Valid(uint16_t command) override;
};
