// What the key filters of the program's input lines share.
#pragma once

#include <cstdint>

#include "tv/events.h"
#include "tv/input_line.h"
#include "tv/palette.h"

namespace field_keys {
// The ASCII upper case (the platform's UpCase): other characters stay as typed.
uint8_t Upper(uint8_t c);
// Whether the event is a key with a printable character (20h and above).
bool Printable(const TEvent& event);
// The key with another character, its scan code kept.
void SetChar(TEvent& event, uint8_t c);
// Whether the line holds c, compared upper-cased.
bool Holds(const TInputLine& line, uint8_t c);
// Whether no text of the line is selected.
bool NothingSelected(const TInputLine& line);
// The palette of the "Alt" fields: the owner's entries 16, 16, 20, 21, so that their text takes the
// dialog's normal cluster colour.
const TPalette& AltPalette();
}  // namespace field_keys
