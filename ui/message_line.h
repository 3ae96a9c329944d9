// The message shown on the bottom line of the screen during long work (" Sto caricando ..."): it
// takes the place of the status line by exchanging cells with the screen, below the view system.
#pragma once

#include <string_view>
#include <vector>

#include "tv/screen.h"

// The prepared message, and the saved bottom line while the message is shown. It is as wide as the
// screen (at least 80 cells).
extern std::vector<TCell> MessageLineBuffer;

// Fills MessageLineBuffer with the text in black on light grey, padded with blanks to the screen's
// width and cut at it; a "~" highlights nothing.
void SetBottomMessage(std::string_view text);
// Exchanges the bottom line of the screen with the first screen-width cells of cells (which grows to
// the screen's width when it is shorter) and shows the screen at once. Twice in a row leaves both as
// they were.
void SwapBottomLine(std::vector<TCell>& cells);
