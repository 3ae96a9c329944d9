// The scroll bar: arrows, page areas and a thumb showing Value within Min..Max; it tells its owner
// when it is clicked and when its value changes.
#pragma once

#include <array>
#include <cstdint>

#include "tv/view.h"

// The parts of a bar that a press can hit.
enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

// Options of a window's standard scroll bars.
enum : uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,
};

// Stream form: the view's, then Value, Min, Max, PgStep and ArStep (16-bit each) and the five Chars.
class TScrollBar : public TView {
public:
    // One column wide it is vertical, otherwise horizontal.
    explicit TScrollBar(const TRect& bounds);
    TScrollBar(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    // The mouse on the arrows and page areas steps (repeating while held), on the thumb drags it;
    // the keys move it when they reach it (a bar with ofPostProcess sees them whoever has the focus).
    void HandleEvent(TEvent& event) override;

    // Broadcasts cmScrollBarClicked to the owner.
    virtual void Clicked();
    // Broadcasts cmScrollBarChanged to the owner.
    virtual void ScrollDraw();
    virtual int ScrollStep(int part);

    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max);
    void SetStep(int pgStep, int arStep);
    void SetValue(int value);

    int16_t Value = 0;
    int16_t Min = 0;
    int16_t Max = 0;
    int16_t PgStep = 1;
    int16_t ArStep = 1;
    // back arrow, forward arrow, page area, thumb, the whole bar when there is nothing to scroll
    std::array<uint8_t, 5> Chars;

protected:
    void DrawPos(int pos);
    // Where the thumb stands (1 .. length - 2).
    int GetPos() const;
    // The length of the bar, at least 3.
    int GetSize() const;
};
