// The help window: a cyan window titled "Aiuto" with a help viewer on a help file and its scroll bars.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/help_viewer.h"
#include "tv/window.h"

// Made on a help file at a help context, centred on its owner; it owns the file. Run modally, it ends
// with cmCancel on Esc or its close icon. cmHelpTopicSwitch with a help context in InfoLong switches
// the viewer to that context's topic while it is open. The program gives it its own help context.
class THelpWindow : public TWindow {
public:
    THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);

    void HandleEvent(TEvent& event) override;
    // Not valid on a help file that could not be read.
    bool Valid(uint16_t command) override;

    THelpViewer* Viewer() const { return viewer_; }

    // The window's place before it is centred.
    static TRect DefaultBounds;

private:
    THelpViewer* viewer_ = nullptr;
};
