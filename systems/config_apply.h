// Between the configuration file's record and the running program: the settings are taken from the
// places the program keeps them, and put back there after a load.
#pragma once

#include "systems/config_settings.h"

// Every setting as it stands now (the palette and screen mode of the running application).
TConfigSettings CaptureConfigSettings();
// Every setting but the screen's into its place; the spooler's interval and pause follow.
void ApplyConfigSettings(const TConfigSettings& settings);
// The palette, the screen mode (monochrome when "/M" is the first or the second parameter) and the
// decorative font.
void ApplyConfigScreen(const TConfigSettings& settings);

// The screen kind (apColor, apBlackWhite, apMonochrome) of a screen mode.
int PaletteKindOfMode(uint16_t mode);
