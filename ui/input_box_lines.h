// The input lines of the two input boxes: a DOS file name (upper case, a sound first character) and a
// number (digits only).
#pragma once

#include "tv/input_line.h"

// Letters are upper-cased as typed. The text is valid when its first character is "*", a digit, a
// letter or "_" (an empty text passes: the callers take it as no answer); otherwise the error box
// "Nome non in standard DOS !" is shown and the line refuses to close.
class TDosNameInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
};

// Of the printable characters only the digits reach the line; editing keys work as usual.
class TDigitsOnlyInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    void HandleEvent(TEvent& event) override;
};
