// Static texts in another colour: each palette is one entry of the owner's palette.
#include "ui/color_texts.h"

const TPalette& TFrameColorText::GetPalette() const
{
    static const TPalette p = MakePalette({2});
    return p;
}

const TPalette& TScrollColorText::GetPalette() const
{
    static const TPalette p = MakePalette({5});
    return p;
}

const TPalette& TButtonColorText::GetPalette() const
{
    static const TPalette p = MakePalette({12});
    return p;
}
