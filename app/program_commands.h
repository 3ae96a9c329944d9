// The program's command codes (the framework's own are in tv/commands.h).
#pragma once

#include <cstdint>

enum : uint16_t {
    cmAbout = 1000,
    cmUserHeading = 242,
    cmToggleMenuStaysOpen = 1010,
    cmSaveConfig = 1011,
    cmLoadConfig = 1012,
    cmSupport = 10200,
    cmBbsMessage1 = 9501,
    cmBbsMessage2 = 9502,
    cmBbsMessage4 = 9504,
    // sent by the controls of a dialog when the user changes a value: its indicators redraw
    cmRedrawIndicators = 900,
    // clears every field of a dialog built in code
    cmClearDialog = 813,
};
