// A read-only window on a text file (the system summary, the matrix catalogue): only the keys that
// move through the text pass, and Esc closes it.
#pragma once

#include "tv/edit_window.h"

class TTextViewWindow : public TEditWindow {
public:
    // A missing file is told ("Non trovo il file ...") and the window is not valid.
    TTextViewWindow(const TRect& bounds, std::string_view fileName, int16_t number);
    // A text shown in place of the file, which is neither read nor written: the title is the file's
    // name.
    TTextViewWindow(const TRect& bounds, std::string_view fileName, int16_t number, std::string_view text);

    void HandleEvent(TEvent& event) override;
    // Closing gives back the option that keeps menus open, which the opener switched off.
    bool Valid(uint16_t command) override;
};
