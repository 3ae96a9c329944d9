// The application's palettes and the standard palettes of windows and dialogs.
//
// Application palette entries: 1 background; 2-7 menus (normal, disabled, shortcut, selected,
// selected disabled, selected shortcut); 8-15 blue window, 16-23 cyan window, 24-31 grey window
// (frame passive, frame active, frame icons, scroll bar page, scroll bar icons, text, selected text,
// reserved); 32-63 dialogs (frame passive, frame active, frame icons, scroll bar page, scroll bar
// icons, static text, label normal/selected/shortcut, button normal/default/selected/disabled/
// shortcut/shadow, cluster normal/selected/shortcut, input line normal/selected/arrows, history
// button/sides/bar page/bar icons, list normal/focused/selected/divider, information pane, cluster
// disabled, reserved).
#pragma once

#include "tv/palette.h"

enum TAppPalette : int { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

const TPalette& AppPaletteColor();
const TPalette& AppPaletteBlackWhite();
const TPalette& AppPaletteMonochrome();

// Windows: entries 1-8 map to the blue, cyan or grey group of the application palette.
const TPalette& BlueWindowPalette();
const TPalette& CyanWindowPalette();
const TPalette& GrayWindowPalette();
// Dialogs: entries 1-32 map to 32-63.
const TPalette& DialogPalette();
