// The indicator of an editor window: the line and column of the cursor, and a mark while the text
// has changes not saved, drawn over the bottom line of the window's frame.
#pragma once

#include "tv/view.h"

class TIndicator : public TView {
public:
    explicit TIndicator(const TRect& bounds);

    void Draw() override;
    const TPalette& GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;
    // The cursor's column (x) and line (y) from 0, shown from 1.
    virtual void SetValue(TPoint location, bool modified);

    TPoint Location;
    bool Modified = false;
};
