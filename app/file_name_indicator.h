// The box at the top right of the screen with the name of the current game's system.
#pragma once

#include <string>

#include "tv/view.h"

// "│ " + the system's file name without its extension, padded to 8, + " │".
class TFileNameIndicator : public TView {
public:
    using TView::TView;
    void Draw() override;
};

// The indicator's text for a game's system file name.
std::string FileNameIndicatorText(const std::string& systemFileName);
// Redraws the indicator after the system was created, loaded or saved under a new name.
void RefreshFileNameIndicator(TView* view);
