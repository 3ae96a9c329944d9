// The window that shows the current system at a glance, titled "Sistema " + the game's name: it
// cannot be moved, resized, closed, zoomed or selected, and the idle rules show and hide it.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"
#include "tv/window.h"

class TMainSystemWindow : public TWindow {
public:
    TMainSystemWindow(const TRect& bounds, std::string_view title);
    // The frame, then for the current game the week's contest with the system's forecast on the left
    // and the game's condition kinds on the right, those in use highlighted. Positions count from the
    // window's origin, so the blocks start just inside the frame.
    void Draw() override;

private:
    void Put(int x, int y, std::string_view cp437, uint8_t color);
    void DrawContestHeading(const std::string& number, const std::string& date, const std::string& season);
    void DrawSignGameBlock(TGame game);
    void DrawTotogolBlock();
    void DrawTrisBlock();
    void DrawNumberGameBlock(TGame game);
    void DrawConditionList(TGame game);
};

// "Sistema " + the game's name.
std::string SystemWindowTitle(TGame game);
