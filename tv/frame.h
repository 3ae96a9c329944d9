// The frame of a window: its border, title, close and zoom icons and number; it moves and sizes the
// window with the mouse.
#pragma once

#include "tv/view.h"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    TFrame(StreamableInit, TStream& s) : TView(streamableInit, s) {}

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
};
