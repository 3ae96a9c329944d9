// Static texts.
#include "tv/static_text.h"

#include "tv/stream.h"

// Draws a text word-wrapped to the view's width. The stored text reaches Draw through the virtual
// GetText, so a descendant can supply another one. NextTextLine cuts off one line per call and
// carries the position and the centring on to the next; Draw and WrappedLineCount both step
// through it, so the count agrees with what is drawn.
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

namespace {

// The next line of s from p at the width: the bytes [start, end) drawn, indented when centred; p
// and center move on past it.
struct TTextLine {
    size_t start = 0, end = 0;
    bool center = false;
};

TTextLine NextTextLine(std::string_view s, size_t& p, bool& center, int width)
{
    const size_t l = s.size();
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
    } while (p < l && p < start + size_t(width) && s[p] != '\r' && s[p] != '\n');
    // A word that overran is taken back to the last break; a word longer than the line is cut at
    // the width. At width 5, "ab cdef" runs p to 7 and goes back to 2.
    if (p > start + size_t(width)) p = lastBreak > start ? lastBreak : start + size_t(width);
    TTextLine line{start, p, center};
    while (p < l && s[p] == ' ') ++p;
    if (p < l && (s[p] == '\r' || s[p] == '\n')) {
        // A line break ends the centring, while a wrapped line keeps it; line has already copied
        // the old value.
        center = false;
        if (s[p] == '\r' && p + 1 < l && s[p + 1] == '\n') ++p;
        ++p;
    }
    return line;
}

}  // namespace

int WrappedLineCount(std::string_view text, int width)
{
    // At width 0 no letter would be taken, p would stand still and the loop below would not end.
    if (width <= 0) return 0;
    size_t p = 0;
    bool center = false;
    int lines = 0;
    while (p < text.size()) {
        NextTextLine(text, p, center, width);
        ++lines;
    }
    return lines;
}

void TStaticText::Draw()
{
    uint8_t color = uint8_t(GetColor(1));
    std::string s = GetText();
    size_t p = 0;
    bool center = false;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (p < s.size()) {
            const TTextLine line = NextTextLine(s, p, center, Size.x);
            int indent = line.center ? (Size.x - int(line.end - line.start)) / 2 : 0;
            b.MoveStr(indent, std::string_view(s).substr(line.start, line.end - line.start), 0);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}
