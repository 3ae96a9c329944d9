// The box at the top right of the screen with the name of the current game's system, and the base of
// the one-line indicators of the dialogs.
#pragma once

#include <string>

#include "tv/view.h"

// "│ " + the system's file name without its extension, padded to 8, + " │".
class TFileNameIndicator : public TView {
public:
    using TView::TView;
    void Draw() override;

protected:
    // The line filled with blanks and the text from the left, both in the palette's entry color.
    void DrawLine(const std::string& text, uint8_t color);
};

// The indicator's text for a game's system file name.
std::string FileNameIndicatorText(const std::string& systemFileName);
// Redraws the indicator after the system was created, loaded or saved under a new name.
void RefreshFileNameIndicator(TView* view);
