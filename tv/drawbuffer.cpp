// The draw buffer's writers.
#include "tv/drawbuffer.h"

// Writes characters and attributes into a row of cells in memory, dropping whatever falls outside
// columns 0 to MaxViewWidth - 1. Text starting left of column 0 still uses up its columns, so the
// visible rest stays aligned. A tilde switches the highlight in MoveCStr and takes no column,
// which is why CStrLen skips it.
int CStrLen(std::string_view s)
{
    int n = 0;
    for (char c : s)
        if (c != '~') ++n;
    return n;
}

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count)
{
    for (int i = indent; i < indent + count && i < MaxViewWidth; ++i) {
        if (i < 0) continue;
        // Zero leaves the character as it is, so a stretch can be recoloured alone, or refilled
        // with its colours kept.
        if (c != 0) cells_[i].Char = c;
        if (attr != 0) cells_[i].Attr = attr;
    }
}

void TDrawBuffer::MoveStr(int indent, std::string_view s, uint8_t attr)
{
    int i = indent;
    for (char c : s) {
        if (i >= MaxViewWidth) break;
        if (i >= 0) {
            cells_[i].Char = uint8_t(c);
            if (attr != 0) cells_[i].Attr = attr;
        }
        ++i;
    }
}

void TDrawBuffer::MoveCStr(int indent, std::string_view s, uint16_t attrs)
{
    bool hot = false;
    int i = indent;
    for (char c : s) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        if (i >= MaxViewWidth) break;
        if (i >= 0) {
            cells_[i].Char = uint8_t(c);
            // The high byte colours text between tildes, the low byte the rest.
            uint8_t a = hot ? uint8_t(attrs >> 8) : uint8_t(attrs);
            if (a != 0) cells_[i].Attr = a;
        }
        ++i;
    }
}

void TDrawBuffer::MoveBuf(int indent, const TCell* source, int count)
{
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (i >= MaxViewWidth) break;
        // With indent -2 the first cell stored is source[2].
        if (i >= 0) cells_[i] = source[k];
    }
}

void TDrawBuffer::PutChar(int indent, uint8_t c)
{
    if (indent >= 0 && indent < MaxViewWidth) cells_[indent].Char = c;
}

// Unlike the Move writers, this stores an attribute of 0 as well.
void TDrawBuffer::PutAttribute(int indent, uint8_t attr)
{
    if (indent >= 0 && indent < MaxViewWidth) cells_[indent].Attr = attr;
}
