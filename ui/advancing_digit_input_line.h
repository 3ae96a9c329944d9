// The digit field that hands the focus on once it is full, and the fields of role 3 that show the
// complement to 100 of the two fields before them (the percentages 1, X and 2 of a match).
#pragma once

#include "tv/input_line.h"

// Stream form: the input line's, then Role (1 byte).
class TAdvancingDigitInputLine : public TInputLine {
public:
    // Role 3: the field shows 100 minus the two fields inserted just before it (roles 1 and 2, which
    // are only marks).
    TAdvancingDigitInputLine(const TRect& bounds, int maxLen, uint8_t role);
    TAdvancingDigitInputLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // Only digits are typed; a key that was taken or refused brings the complements up to date.
    void HandleEvent(TEvent& event) override;
    // Refreshes every field of role 3 of the owner.
    virtual void KeyAccepted();

    uint8_t Role;
};

class TAdvancingDigitInputLineAlt : public TAdvancingDigitInputLine {
public:
    using TAdvancingDigitInputLine::TAdvancingDigitInputLine;
    const TPalette& GetPalette() const override;
};
