// The window that shows the current system at a glance, titled "Sistema " + the game's name: it
// cannot be moved, resized, closed, zoomed or selected, and the idle rules show and hide it.
#pragma once

#include "tv/window.h"

class TMainSystemWindow : public TWindow {
public:
    TMainSystemWindow(const TRect& bounds, std::string_view title);
    // The frame and background; the week's contest, the forecast and the conditions in use are
    // drawn over them by the game's part.
    void Draw() override;
};

// "Sistema " + the game's name.
std::string SystemWindowTitle(int game);
