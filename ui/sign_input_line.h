// The field of the signs of one match (normally 3 characters): 1, X (typed also as 0 or 3), 2, the
// letters A, S, D, T for the usual doubles and the triple, and on request the triple by a blank.
#pragma once

#include "ui/field_input_lines.h"

// Stream form: the input line's, then FillTriple and NoRepeat (1 byte each). It stands in a panel of a
// change-tracking dialog, which the letters and the triple fill mark modified.
class TSignInputLine : public TFieldInputLine {
public:
    TSignInputLine(const TRect& bounds, int maxLen, bool fillTriple, bool noRepeat);
    TSignInputLine(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;

    // On an empty field a blank or Down fills in "1X2" and moves down.
    bool FillTriple;
    // A sign already in the field is refused.
    bool NoRepeat;

private:
    void SetText(std::string_view text);
};

class TSignInputLineAlt : public TSignInputLine {
public:
    using TSignInputLine::TSignInputLine;
    const TPalette& GetPalette() const override;
};
