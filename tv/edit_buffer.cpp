// The lines of an editor's text.
#include "tv/edit_buffer.h"

#include <algorithm>

// Cuts at each LF and builds the lines aside before they replace lines_. The piece after the last
// LF is added even when it is empty, so lines_ holds at least one line, which ByteSize and End
// rely on: "a\r\n" gives "a" and "", with chars_ 1 and ByteSize 3.
void TEditBuffer::Load(std::string_view bytes)
{
    size_t firstLf = bytes.find('\n');
    LineEnd = firstLf == std::string_view::npos || (firstLf > 0 && bytes[firstLf - 1] == '\r') ? TLineEnd::CrLf
                                                                                               : TLineEnd::Lf;
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        size_t end = lf;
        // On an empty line bytes[end - 1] would belong to the line before, or lie in front of the
        // text when start is 0, hence end > start.
        if (LineEnd == TLineEnd::CrLf && end > start && bytes[end - 1] == '\r') --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    lines_ = std::move(lines);
    chars_ = 0;
    for (const std::string& l : lines_) chars_ += l.size();
}

std::string TEditBuffer::Bytes() const
{
    std::string out;
    out.reserve(ByteSize());
    const char* eol = LineEnd == TLineEnd::CrLf ? "\r\n" : "\n";
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out += eol;
        out += lines_[i];
    }
    return out;
}

// Each '\n' is taken out and counted again at the size of the file's line end: "a\nb" is 3 bytes
// here and 3 - 1 + 2 = 4 in a CR LF file.
size_t TEditBuffer::FileSizeOf(std::string_view text) const
{
    size_t breaks = size_t(std::count(text.begin(), text.end(), '\n'));
    return text.size() - breaks + breaks * LineEndSize();
}

TTextPos TEditBuffer::Clamp(TTextPos p) const
{
    // The line is settled first because the limit of the column depends on it.
    p.Line = std::clamp(p.Line, 0, LineCount() - 1);
    p.Col = std::clamp(p.Col, 0, LineLength(p.Line));
    return p;
}

TTextPos TEditBuffer::Next(TTextPos p) const
{
    p = Clamp(p);
    if (p.Col < LineLength(p.Line)) return {p.Line, p.Col + 1};
    if (p.Line + 1 < LineCount()) return {p.Line + 1, 0};
    return p;
}

TTextPos TEditBuffer::Prev(TTextPos p) const
{
    p = Clamp(p);
    if (p.Col > 0) return {p.Line, p.Col - 1};
    if (p.Line > 0) return {p.Line - 1, LineLength(p.Line - 1)};
    return p;
}

std::string TEditBuffer::Text(TTextPos a, TTextPos b) const
{
    a = Clamp(a);
    b = Clamp(b);
    if (b < a) std::swap(a, b);
    if (a.Line == b.Line) return lines_[size_t(a.Line)].substr(size_t(a.Col), size_t(b.Col - a.Col));
    std::string out = lines_[size_t(a.Line)].substr(size_t(a.Col));
    for (int i = a.Line + 1; i < b.Line; ++i) {
        out += '\n';
        out += lines_[size_t(i)];
    }
    out += '\n';
    out += lines_[size_t(b.Line)].substr(0, size_t(b.Col));
    return out;
}

// Works from the text alone, so the place reached need not exist in a buffer. The starting column
// counts only while no break follows: from {2, 5}, "ab" leads to {2, 7} and "ab\ncde" to {3, 3}.
TTextPos TEditBuffer::Advance(TTextPos p, std::string_view text)
{
    size_t lastLf = text.rfind('\n');
    if (lastLf == std::string_view::npos) return {p.Line, p.Col + int(text.size())};
    int breaks = int(std::count(text.begin(), text.end(), '\n'));
    return {p.Line + breaks, int(text.size() - lastLf - 1)};
}

TTextPos TEditBuffer::Insert(TTextPos p, std::string_view text)
{
    p = Clamp(p);
    std::string& line = lines_[size_t(p.Line)];
    size_t firstLf = text.find('\n');
    if (firstLf == std::string_view::npos) {
        line.insert(size_t(p.Col), text);
        chars_ += text.size();
        return {p.Line, p.Col + int(text.size())};
    }
    // the line is cut at p: the first chunk ends it, the last chunk goes before its tail
    std::vector<std::string> chunks;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            chunks.emplace_back(text.substr(start));
            break;
        }
        chunks.emplace_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    // The tail is copied before the line is cut, and end is taken before the tail joins the last
    // chunk. Inserting "x\ny" at column 2 of "abcd" gives "abx" and "ycd", with end at column 1 of
    // the second line.
    std::string tail = line.substr(size_t(p.Col));
    line.erase(size_t(p.Col));
    line += chunks.front();
    TTextPos end{p.Line + int(chunks.size()) - 1, int(chunks.back().size())};
    chunks.back() += tail;
    // This can move the strings in memory, so the reference line must not be used after it.
    lines_.insert(lines_.begin() + p.Line + 1, std::make_move_iterator(chunks.begin() + 1),
                  std::make_move_iterator(chunks.end()));
    chars_ += text.size() - (chunks.size() - 1);
    return end;
}

std::string TEditBuffer::Erase(TTextPos a, TTextPos b)
{
    a = Clamp(a);
    b = Clamp(b);
    if (b < a) std::swap(a, b);
    std::string removed = Text(a, b);
    if (a.Line == b.Line) {
        lines_[size_t(a.Line)].erase(size_t(a.Col), size_t(b.Col - a.Col));
    } else {
        std::string& first = lines_[size_t(a.Line)];
        first.erase(size_t(a.Col));
        // The rest of b's line has to be saved before that line is erased. Erasing {0, 2} to {2,
        // 1} from "abcd", "ef", "ghi" leaves the single line "abhi".
        first += lines_[size_t(b.Line)].substr(size_t(b.Col));
        lines_.erase(lines_.begin() + a.Line + 1, lines_.begin() + b.Line + 1);
    }
    chars_ -= removed.size() - size_t(std::count(removed.begin(), removed.end(), '\n'));
    return removed;
}
