// Windows: a framed, movable group with a title, a number and one of three palettes.
#pragma once

#include <string>

#include "tv/group.h"

class TFrame;
class TScrollBar;

enum : uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

enum : int16_t { wnNoNumber = 0 };

enum : int16_t {
    wpBlueWindow = 0,
    wpCyanWindow = 1,
    wpGrayWindow = 2,
};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    // Stream form: the group's, then flags, zoom rectangle, number, palette, the frame, the title.
    TWindow(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    ~TWindow() override;

    virtual void Close();
    virtual std::string GetTitle(int maxSize);
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    virtual void Zoom();
    // Puts another frame in place of the window's own (the old one is destroyed).
    void SetFrame(TFrame* frame);
    // Inserts a scroll bar along the right side (sbVertical) or the bottom, inside the frame; with
    // sbHandleKeyboard it takes the keys that the focused view leaves.
    TScrollBar* StandardScrollBar(uint16_t options);

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int16_t Number;
    int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    static TPoint MinWinSize;
};
