// Buttons drawn as boxes whose light and dark edges swap while the button is held down: the framed
// button of the dialogs and the button of the tool bar.
#pragma once

#include <array>
#include <cstdint>

#include "tv/button.h"

// The eight characters of a box: top-left, top-right, bottom-left, bottom-right, left side, right
// side, top side, bottom side.
using TFrameChars = std::array<uint8_t, 8>;

extern const TFrameChars DoubleFrameChars;  // ╔ ╗ ╚ ╝ ║ ║ ═ ═
extern const TFrameChars SingleFrameChars;  // ┌ ┐ └ ┘ │ │ ─ ─

// A title may hold one carriage return: the button then shows two lines. Stream form: the button's
// (Down is not kept).
class TFrameButton : public TButton {
public:
    TFrameButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
    TFrameButton(StreamableInit, TStream& s);

    void Draw() override;
    // Follows the mouse while its button is held: pressed only when released over the button.
    void HandleEvent(TEvent& event) override;
    // One line of the title inside the box, centred unless bfLeftJust.
    virtual void DrawTitle(std::string_view text, uint16_t color, int y);
    virtual TFrameChars GetFrameChars();

    bool Down = false;
};

// Every part of it takes the dialog's normal button colour but the disabled text; never double.
class TToolBarButton : public TFrameButton {
public:
    using TFrameButton::TFrameButton;
    const TPalette& GetPalette() const override;
    TFrameChars GetFrameChars() override;
    // A button only as tall as its caption is drawn as its caption between its side lines.
    void Draw() override;
};
