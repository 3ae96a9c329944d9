// The resource sources' parser: what it makes of values, and its errors with their line numbers.
#include <gtest/gtest.h>

#include "resources/compiler/rez_syntax.h"
#include "tv/codepage.h"

namespace {

TEST(RezSyntaxTest, ValuesOfEveryKind)
{
    const std::string text = R"(# a comment
DgProva = TDialog {
    bounds = (0, -1, 50, 0x0C)   # hexadecimal
    title = "Città " "e \"paesi\"\n"
    special = "\x03\xFB\\"
    options = ofCentered | 0x400 | ofFramed; help = cmHelp
    views = [
        TButton { title = "O~K~", command = 10 },
        nil,
    ]
    empty = []
}
"Chiave con spazi" = TStringList { strings = [(1, "a")] }
)";
    std::vector<TRezResource> rs = ParseRez(text, "prova.rez");
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].key, "DgProva");
    EXPECT_EQ(rs[0].pos.line, 2);
    EXPECT_EQ(rs[1].key, "Chiave con spazi");
    EXPECT_EQ(rs[1].pos.line, 13);

    const TRezValue& dlg = rs[0].object;
    ASSERT_EQ(dlg.kind, TRezValue::Kind::Object);
    EXPECT_EQ(dlg.text, "TDialog");
    // The ';' lets options and help share a line and still count as two fields. The indexes below
    // follow the order of the source.
    ASSERT_EQ(dlg.fields.size(), 7u);

    const TRezValue& bounds = dlg.fields[0].value;
    ASSERT_EQ(bounds.kind, TRezValue::Kind::Tuple);
    ASSERT_EQ(bounds.items.size(), 4u);
    EXPECT_EQ(bounds.items[1].number, -1);
    EXPECT_EQ(bounds.items[3].number, 12);

    // Adjacent texts join into one, and the UTF-8 of the source becomes code page 437, hence the
    // _cp literal.
    EXPECT_EQ(dlg.fields[1].value.text, "Città e \"paesi\"\n"_cp);
    // A \x escape gives the byte itself: 0xFB is kept though alone it would not be valid UTF-8.
    EXPECT_EQ(dlg.fields[2].value.text, "\x03\xFB\\");

    const TRezValue& options = dlg.fields[3].value;
    // The '|' makes the value Flags, with names and numbers mixed in its items; a lone name such
    // as cmHelp stays a Name.
    ASSERT_EQ(options.kind, TRezValue::Kind::Flags);
    ASSERT_EQ(options.items.size(), 3u);
    EXPECT_EQ(options.items[0].text, "ofCentered");
    EXPECT_EQ(options.items[1].number, 0x400);
    EXPECT_EQ(dlg.fields[4].name, "help");
    EXPECT_EQ(dlg.fields[4].value.kind, TRezValue::Kind::Name);

    const TRezValue& views = dlg.fields[5].value;
    ASSERT_EQ(views.kind, TRezValue::Kind::List);
    // The comma after nil adds no third item.
    ASSERT_EQ(views.items.size(), 2u);
    EXPECT_EQ(views.items[0].text, "TButton");
    EXPECT_EQ(views.items[0].pos.line, 8);
    EXPECT_EQ(views.items[0].fields[1].value.number, 10);
    EXPECT_EQ(views.items[1].text, "nil");
    EXPECT_TRUE(dlg.fields[6].value.items.empty());
}

TEST(RezSyntaxTest, ErrorsNameTheFileAndTheLine)
{
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"A = T {\n  x = 1\n  y 2\n}", 3, "expected '=' after the field name 'y'"},
        {"A = T {\n  x = \"open\n}", 2, "a text without its closing quote"},
        {"A = T { x = 1 }\n\nA B", 3, "expected '=' after the key \"A\""},
        {"A = T {\n x = (1, 2\n}", 3, "expected ',' or ')'"},
        {"A = T {\n x = [1 2]\n}", 2, "expected ',' or ']'"},
        {"A = T {\n\n x = ()\n}", 3, "an empty tuple"},
        {"A = T {\n x = 1\n x = 2\n}", 3, "the field 'x' is given twice (first on line 2)"},
        {"A = T {\n x = 12ab\n}", 2, "a malformed number"},
        {"A = T {\n x = 99999999999999999999\n}", 2, "the number is too large"},
        {"A = T {\n x = \"\\q\"\n}", 2, "unknown escape \\q"},
        {"A = T {\n x = \"\\x4\"\n}", 2, "\\x takes two hexadecimal digits"},
        {"A = T {\n x = \"日本\"\n}", 2, "the character U+65E5 has no code page 437 form"},
        {"A = T {\n x = \"\xC3\x28\"\n}", 2, "a text that is not valid UTF-8"},
        {"A = T {\n x = @\n}", 2, "unexpected character '@'"},
        {"A = T {\n x = a |\n}", 3, "expected a name or a number after '|'"},
        {"A = T {\n x = \n}", 3, "expected a value, found '}'"},
        {"A = T {\n x = 1", 2, "expected a field of T or '}', found the end of the file"},
        {"\n\nA = 5", 3, "expected the type name of the object of \"A\""},
        {"A = T\nB = T {}", 1, "expected '{' after the type name T"},
        {"= T {}", 1, "expected the key of a resource"},
        {"\"\" = T {}", 1, "a key has 1 to 255 characters"},
    };
    for (const Case& c : cases) {
        try {
            ParseRez(c.text, "menu.rez");
            // ADD_FAILURE does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const TRezError& e) {
            EXPECT_EQ(e.Pos.file, "menu.rez");
            EXPECT_EQ(e.Pos.line, c.line) << c.text;
            EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
            // With a start of 0, rfind can match only at the beginning, so this checks the prefix
            // of the whole message.
            EXPECT_EQ(std::string(e.what()).rfind("menu.rez:" + std::to_string(c.line) + ": error: ", 0), 0u) << e.what();
        }
    }
}

TEST(RezSyntaxTest, AnEmptySourceHasNoResources)
{
    EXPECT_TRUE(ParseRez("", "a.rez").empty());
    EXPECT_TRUE(ParseRez("# only a comment\n\n", "a.rez").empty());
}

}  // namespace
