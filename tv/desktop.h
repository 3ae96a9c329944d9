// The desktop: the area between the menu bar and the status line where the windows live, over its
// background.
#pragma once

#include "tv/group.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern);
    TBackground(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    void Draw() override;
    const TPalette& GetPalette() const override;

    uint8_t Pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    // Stream form: the group's, the background, the tiling direction.
    TDeskTop(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // The background is built through this virtual (a derived desktop draws its own).
    virtual TBackground* InitBackground(const TRect& r);
    void HandleEvent(TEvent& event) override;
    void Cascade(const TRect& r);
    void Tile(const TRect& r);
    virtual void TileError();
    void InsertBackground();

    TBackground* Background = nullptr;
    bool TileColumnsFirst = false;

    // The pattern character of the default background (the shade of code page 437).
    static uint8_t DefaultBkgrnd;
};
