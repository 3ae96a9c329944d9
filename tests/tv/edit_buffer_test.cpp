// The editor's lines: the bytes of a file come back as they were, and the two edits keep the size.
#include <gtest/gtest.h>

#include "tv/edit_buffer.h"

namespace {

// The first line end decides the kind for the file, and a text with none counts as CR LF. The line
// count is the line ends plus one, so an empty file has one line. In "a\rb\nc\r\n" the first is
// LF, and both CRs stay as characters of their lines.
TEST(EditBuffer, FileBytesComeBackUnchanged)
{
    struct Case {
        const char* name;
        std::string bytes;
        int lines;
        TLineEnd lineEnd;
    };
    const Case cases[] = {
        {"CR LF with a final line end", "uno\r\ndue\r\n", 3, TLineEnd::CrLf},
        {"CR LF without a final line end", "uno\r\ndue", 2, TLineEnd::CrLf},
        {"LF", "uno\ndue\n\ntre\n", 5, TLineEnd::Lf},
        {"empty", "", 1, TLineEnd::CrLf},
        {"one line without a line end", "solo", 1, TLineEnd::CrLf},
        {"a CR inside a line of an LF file stays", "a\rb\nc\r\n", 3, TLineEnd::Lf},
        {"code page bytes and control characters", "\x85\x8A\x95\x97\t\x1A\r\n\xDB", 2, TLineEnd::CrLf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditBuffer b;
        b.Load(c.bytes);
        EXPECT_EQ(b.LineCount(), c.lines);
        EXPECT_EQ(b.LineEnd, c.lineEnd);
        EXPECT_EQ(b.Bytes(), c.bytes);
        EXPECT_EQ(b.ByteSize(), c.bytes.size());
    }
}

TEST(EditBuffer, LoneLineFeedInACrLfFileIsWrittenAsCrLf)
{
    TEditBuffer b;
    // Here the bytes do not come back as they were: 6 go in and 7 come out.
    b.Load("a\r\nb\nc");
    EXPECT_EQ(b.LineCount(), 3);
    EXPECT_EQ(b.Line(1), "b");
    EXPECT_EQ(b.Bytes(), "a\r\nb\r\nc");
}

TEST(EditBuffer, InsertAndEraseAcrossLines)
{
    TEditBuffer b;
    b.Load("primo\r\nsecondo\r\nterzo");
    // The result is the place after the inserted text: its third line starts a new line, and ZZ
    // ends at column 2.
    TTextPos end = b.Insert({0, 2}, "XX\nYY\nZZ");
    EXPECT_EQ(end, (TTextPos{2, 2}));
    EXPECT_EQ(b.AllText(), "prXX\nYY\nZZimo\nsecondo\nterzo");
    EXPECT_EQ(b.ByteSize(), b.Bytes().size());

    // The two places may come in either order; the text between them is returned with its line
    // ends as "\n".
    EXPECT_EQ(b.Erase({3, 3}, {0, 2}), "XX\nYY\nZZimo\nsec");
    EXPECT_EQ(b.AllText(), "prondo\nterzo");
    EXPECT_EQ(b.ByteSize(), b.Bytes().size());

    // places beyond the text are brought inside it
    EXPECT_EQ(b.Clamp({9, 9}), (TTextPos{1, 5}));
    EXPECT_EQ(b.Next({0, 6}), (TTextPos{1, 0}));
    EXPECT_EQ(b.Prev({1, 0}), (TTextPos{0, 6}));
    EXPECT_EQ(b.Next(b.End()), b.End());
    EXPECT_EQ(b.Prev({0, 0}), (TTextPos{0, 0}));
    // The line end counts as the two bytes the file will hold: 1 + 2 + 1.
    EXPECT_EQ(b.FileSizeOf("a\nb"), 4u);
}

}  // namespace
