// A help topic: paragraphs of text laid out to a width, and the cross references to other help
// contexts that stand in the text (type 10000 of the help file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/geometry.h"
#include "tv/streamable.h"

// A paragraph either wraps to the width it is shown at (running text) or keeps its lines as written
// (a "fixed" paragraph: tables, key lists). In both, '\n' ends a line.
struct THelpParagraph {
    std::string Text;  // code page 437
    bool Wrap = true;
    friend bool operator==(const THelpParagraph&, const THelpParagraph&) = default;
};

// A reference to another topic: Length characters from Offset in the topic's text (the texts of its
// paragraphs taken one after the other) lead to the help context Ref.
struct TCrossRef {
    uint16_t Ref = 0;
    int32_t Offset = 0;
    uint16_t Length = 0;
    friend bool operator==(const TCrossRef&, const TCrossRef&) = default;
};

// One line of a topic laid out to a width. Offset is the position of its first character in the
// topic's text; -1 for the blank line shown between two paragraphs.
struct THelpLine {
    std::string Text;
    int32_t Offset = -1;
};

// Stream form (ours): the number of paragraphs (16 bits); for each a flags byte (1: it wraps) and its
// text (a 16-bit length and the characters); the number of cross references (16 bits); for each its
// context (16 bits), offset (32 bits) and length (16 bits), in ascending order of offset. A reference
// that does not lie inside the text, or that overlaps the one before it, is a read error.
class THelpTopic : public TStreamable {
public:
    THelpTopic() = default;
    THelpTopic(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // A topic of one wrapping paragraph: what the help file gives for a context it has no topic for.
    static THelpTopic FromText(std::string text);

    // Adds a paragraph at the end; its references are given with offsets inside its own text.
    void AddParagraph(std::string text, bool wrap, const std::vector<TCrossRef>& refs = {});
    const std::vector<THelpParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<TCrossRef>& CrossRefs() const { return refs_; }
    // The length of the topic's text.
    int32_t TextLength() const { return length_; }

    // The lines at a width (at least 1): wrapping paragraphs break at blanks, never inside a
    // reference unless the reference alone is wider than the line, and a word wider than the line is
    // cut; fixed paragraphs keep their lines whatever their length; one blank line stands between two
    // paragraphs. Lines count from 0.
    const std::vector<THelpLine>& Layout(int width) const;
    int NumLines(int width) const { return int(Layout(width).size()); }
    // The text of line n at a width; empty beyond the last line.
    std::string GetLine(int n, int width) const;
    // The length of the longest line at a width.
    int MaxLineLength(int width) const;

    int NumCrossRefs() const { return int(refs_.size()); }
    // Where reference i begins at a width (x: column, y: line) and how long it is; false for an i
    // that is no reference.
    bool GetCrossRef(int i, int width, TPoint& loc, int& length, uint16_t& ref) const;
    // The reference that covers a place of the layout at a width; -1 for none.
    int CrossRefAt(TPoint loc, int width) const;

    friend bool operator==(const THelpTopic& a, const THelpTopic& b)
    {
        return a.paragraphs_ == b.paragraphs_ && a.refs_ == b.refs_;
    }

private:
    std::vector<THelpParagraph> paragraphs_;
    std::vector<TCrossRef> refs_;
    int32_t length_ = 0;
    // The layout of the last width asked for.
    mutable int layoutWidth_ = 0;
    mutable std::vector<THelpLine> layout_;
};
