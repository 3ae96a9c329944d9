// The choice of the video mode: colours, black and white, monochrome, all the terminal's lines (the
// 43/50-line modes of old) and the decorative font. Built in code only, never read from a stream.
#pragma once

#include "tv/dialog.h"

// Its data: one word, the choice 0..4.
enum : uint16_t {
    vmColour = 0,
    vmBlackWhite = 1,
    vmMonochrome = 2,
    vmManyLines = 3,
    vmDecorative = 4,
};

// "Modo Video", 41 x 11, centred.
class TVideoModeDialog : public TDialog {
public:
    TVideoModeDialog();
};
