// What the boxes the program shows say: the texts of the dialog in front, as UTF-8, gathered each
// time the program waits for an answer, while the next answer is given.
#pragma once

#include <string>

#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/static_text.h"

inline std::string TopBoxText()
{
    std::string text;
    if (auto* d = dynamic_cast<TDialog*>(ModalTopView()))
        for (TView* v : d->Subviews())
            if (auto* t = dynamic_cast<TStaticText*>(v); t && !dynamic_cast<TLabel*>(v)) text += Cp437ToUtf8(t->Text) + "\n";
    return text;
}
