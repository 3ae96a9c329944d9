// The coupon text window: the editor window on the text of a Lotto or Enalotto column file, which
// asks on every close, and on quitting, whether to save the text and rebuild the column file from it.
#pragma once

#include <string>

#include "tv/edit_window.h"

class TCouponTextWindow : public TEditWindow {
public:
    TCouponTextWindow(const TRect& bounds, std::string_view fileName, int16_t number);

    // cmClose and cmQuit ask "Vuoi salvare il file bollette ?": Yes saves the text and rebuilds the
    // column file (a failure is reported and keeps the window open), No closes without writing,
    // Cancel keeps the window open. The editor's own question is never asked as well.
    bool Valid(uint16_t command) override;

    // The text file edited.
    std::string FileName;
};

// Saves the window's text and writes the column file from it; false, after reporting why, when the
// text could not be saved or a line is faulty or the column file could not be written.
bool RebuildCouponColumnFile(TCouponTextWindow& window);
