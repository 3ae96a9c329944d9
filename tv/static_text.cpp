// Static texts.
#include "tv/static_text.h"

#include "tv/stream.h"

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text)
{
    GrowMode |= gfGrowHiX;
}

TStaticText::TStaticText(StreamableInit, TStream& s) : TView(streamableInit, s), Text(s.StrRead()) {}

void TStaticText::Store(TStream& s) const
{
    TView::Store(s);
    s.StrWrite(Text);
}

const TPalette& TStaticText::GetPalette() const
{
    static const TPalette p = MakePalette({6});
    return p;
}

std::string TStaticText::GetText()
{
    return Text;
}

void TStaticText::Draw()
{
    uint8_t color = uint8_t(GetColor(1));
    std::string s = GetText();
    size_t l = s.size(), p = 0;
    bool center = false;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (p < l) {
            if (s[p] == 3) {
                center = true;
                ++p;
            }
            size_t start = p, lastBreak;
            // take whole words while they fit the line
            do {
                lastBreak = p;
                while (p < l && s[p] == ' ') ++p;
                while (p < l && s[p] != ' ' && s[p] != '\r' && s[p] != '\n') ++p;
            } while (p < l && p < start + size_t(Size.x) && s[p] != '\r' && s[p] != '\n');
            if (p > start + size_t(Size.x)) p = lastBreak > start ? lastBreak : start + size_t(Size.x);
            int indent = center ? (Size.x - int(p - start)) / 2 : 0;
            b.MoveStr(indent, std::string_view(s).substr(start, p - start), 0);
            while (p < l && s[p] == ' ') ++p;
            if (p < l && (s[p] == '\r' || s[p] == '\n')) {
                center = false;
                if (s[p] == '\r' && p + 1 < l && s[p + 1] == '\n') ++p;
                ++p;
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}
