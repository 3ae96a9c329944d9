// What the key filters of the program's input lines share.
#include "ui/field_keys.h"

namespace field_keys {

// Small tests and changes on key events and input lines, from which the field classes build their
// filters; only SetChar alters what it is given, and it changes the event in place.
uint8_t Upper(uint8_t c)
{
    return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c;
}

bool Printable(const TEvent& event)
{
    return event.What == evKeyDown && event.CharCode() >= 0x20;
}

void SetChar(TEvent& event, uint8_t c)
{
    // The character is the low byte and the scan code the high one: 1E61h with 'A' becomes 1E41h.
    event.KeyCode = uint16_t((event.KeyCode & 0xFF00) | c);
}

bool Holds(const TInputLine& line, uint8_t c)
{
    uint8_t u = Upper(c);
    for (char d : line.Data)
        if (Upper(uint8_t(d)) == u) return true;
    return false;
}

bool NothingSelected(const TInputLine& line)
{
    return line.SelStart == line.SelEnd;
}

const TPalette& AltPalette()
{
    static const TPalette p = MakePalette({16, 16, 20, 21});
    return p;
}

}  // namespace field_keys
