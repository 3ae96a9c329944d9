// The coupon text window: the editor window on the text of a Lotto or Enalotto column file, which
// asks on closing, and on quitting, whether to save a changed text and rebuild the column file from
// it. Esc closes it as the close icon does.
#pragma once

#include <string>

#include "tv/edit_window.h"

class TCouponTextWindow : public TEditWindow {
public:
    TCouponTextWindow(const TRect& bounds, std::string_view fileName, int16_t number);

    // cmClose and cmQuit, once the text was changed, ask "Vuoi salvare il file bollette ?": Yes saves
    // the text and rebuilds the column file (a failure is reported and keeps the window open), No
    // closes without writing, Cancel keeps the window open. The editor's own question is never asked
    // as well; an unchanged text closes without a word.
    bool Valid(uint16_t command) override;
    void HandleEvent(TEvent& event) override;

    // The text file edited.
    std::string FileName;
};

// Saves the window's text and writes the column file from it; false, after reporting why, when the
// text could not be saved or a line is faulty or the column file could not be written.
bool RebuildCouponColumnFile(TCouponTextWindow& window);
