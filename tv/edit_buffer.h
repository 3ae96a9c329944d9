// The text of an editor: lines of code page 437 bytes, the line end the file uses, and the two edits
// every change is made of (insert a text at a place, erase a range).
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A place in the text: a line (from 0) and a character of it (from 0; the line's length is the place
// after its last character).
struct TTextPos {
    int Line = 0;
    int Col = 0;
    friend auto operator<=>(const TTextPos&, const TTextPos&) = default;
    friend bool operator==(const TTextPos&, const TTextPos&) = default;
};

enum class TLineEnd : unsigned char { CrLf, Lf };

// Texts that go in and out of the buffer as a whole (Insert, Text, the clipboard) separate their lines
// with a single '\n'; the file's line ends appear only in Load and Bytes.
class TEditBuffer {
public:
    TEditBuffer() = default;

    // Takes the bytes of a file. The first line end found decides the kind (CR LF or LF; a file without
    // any is CR LF, the line end of new files). In a CR LF file a CR LF ends a line and so does a lone LF
    // (it is written back as CR LF); in an LF file a CR is an ordinary character. A file that ends with a
    // line end ends with an empty line, so that Bytes gives the same bytes back.
    void Load(std::string_view bytes);
    // The bytes of the file: the lines joined by the line end.
    std::string Bytes() const;
    // The size of Bytes, kept up to date with every change.
    size_t ByteSize() const { return chars_ + (lines_.size() - 1) * LineEndSize(); }
    // What a text of the '\n' form takes in the file.
    size_t FileSizeOf(std::string_view text) const;

    TLineEnd LineEnd = TLineEnd::CrLf;
    size_t LineEndSize() const { return LineEnd == TLineEnd::CrLf ? 2 : 1; }

    int LineCount() const { return int(lines_.size()); }
    const std::string& Line(int i) const { return lines_[size_t(i)]; }
    int LineLength(int i) const { return int(lines_[size_t(i)].size()); }
    TTextPos End() const { return {LineCount() - 1, LineLength(LineCount() - 1)}; }
    // The nearest place that exists.
    TTextPos Clamp(TTextPos p) const;
    // The place one character further (the start of the next line after a line's end); End stays.
    TTextPos Next(TTextPos p) const;
    TTextPos Prev(TTextPos p) const;

    // The text between two places (in either order), lines separated by '\n'.
    std::string Text(TTextPos a, TTextPos b) const;
    std::string AllText() const { return Text({0, 0}, End()); }
    // Inserts text (lines separated by '\n') at p; gives the place just after it.
    TTextPos Insert(TTextPos p, std::string_view text);
    // Erases the text between a and b (in either order) and gives it.
    std::string Erase(TTextPos a, TTextPos b);
    // The place reached from p over a text of the '\n' form.
    static TTextPos Advance(TTextPos p, std::string_view text);

private:
    std::vector<std::string> lines_{std::string()};
    size_t chars_ = 0;  // the characters of all lines, line ends not counted
};
