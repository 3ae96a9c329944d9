// The framed dialog, its control frames and its history button.
#include "ui/framed_dialog.h"

#include "tv/drawbuffer.h"

namespace {

TRect Grown(TRect r)
{
    r.Grow(1, 1);
    return r;
}

}  // namespace

TControlFrame::TControlFrame(const TRect& controlBounds) : TView(Grown(controlBounds)) {}

TFrameChars TControlFrame::GetFrameChars()
{
    return SingleFrameChars;
}

void TControlFrame::Draw()
{
    TFrameChars chars = GetFrameChars();
    // no palette of its own: the owner's passive (1) and active (2) frame colours
    uint8_t passive = uint8_t(GetColor(1));
    uint8_t active = uint8_t(GetColor(2));
    int w = Size.x;
    TDrawBuffer b;
    b.MoveChar(0, chars[6], active, w);
    b.MoveChar(0, chars[0], active, 1);
    b.MoveChar(w - 1, chars[1], passive, 1);
    WriteLine(0, 0, w, 1, b);
    b.MoveChar(0, chars[7], passive, w);
    b.MoveChar(0, chars[2], active, 1);
    b.MoveChar(w - 1, chars[3], passive, 1);
    WriteLine(0, Size.y - 1, w, 1, b);
    for (int y = 1; y < Size.y - 1; ++y) {
        WriteChar(0, y, chars[4], 2, 1);
        WriteChar(w - 1, y, chars[5], 1, 1);
    }
}

void TFrameHistory::Draw()
{
    const TFrameChars& c = SingleFrameChars;
    // The history palette has two entries (arrow, sides): the dark edge takes the arrow's colour, as
    // a third entry would only give the error attribute.
    uint8_t light = uint8_t(GetColor(2));
    uint8_t dark = uint8_t(GetColor(1));
    int w = Size.x;
    TDrawBuffer b;
    b.MoveChar(0, c[6], light, w);
    b.MoveChar(0, c[0], light, 1);
    b.MoveChar(w - 1, c[1], dark, 1);
    WriteLine(0, 0, w, 1, b);
    b.MoveChar(0, ' ', light, w);
    b.MoveChar(0, c[4], light, 1);
    b.MoveChar(w - 1, c[5], dark, 1);
    if (w > 1) b.MoveChar(1, 0x19, uint8_t(GetColor(1)), 1);
    WriteLine(0, 1, w, 1, b);
    b.MoveChar(0, c[7], dark, w);
    b.MoveChar(0, c[2], light, 1);
    b.MoveChar(w - 1, c[3], dark, 1);
    WriteLine(0, 2, w, 1, b);
}

void TFramedDialog::InsertFramed(TView* p)
{
    if (!p) return;
    if (p->Options & ofFramed) Insert(new TControlFrame(p->GetBounds()));
    Insert(p);
}
