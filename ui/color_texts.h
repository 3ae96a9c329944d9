// Static texts in another colour of their dialog: the active frame's (the text of most dialogs built
// in code), the scroll bar controls' and the selected button's (what is current or chosen).
#pragma once

#include "tv/static_text.h"

// Stream forms: the static text's.
class TFrameColorText : public TStaticText {
public:
    using TStaticText::TStaticText;
    const TPalette& GetPalette() const override;
};

class TScrollColorText : public TStaticText {
public:
    using TStaticText::TStaticText;
    const TPalette& GetPalette() const override;
};

class TButtonColorText : public TStaticText {
public:
    using TStaticText::TStaticText;
    const TPalette& GetPalette() const override;
};
