// The static text of a dialog: word-wrapped; a line that begins with character 3 is centred.
#pragma once

#include <string>

#include "tv/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    // Stream form: the view's, then the text.
    TStaticText(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    virtual std::string GetText();

    std::string Text;
};

// The lines a static text of the given width makes of text, wrapped as Draw wraps it.
int WrappedLineCount(std::string_view text, int width);
