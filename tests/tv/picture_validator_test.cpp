// The picture validator: pictures and texts with their results and the completed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/codepage.h"
#include "tv/picture_validator.h"

namespace {

// Tables of pictures and inputs run through Picture, which gives a result and may rewrite the
// text; both are compared, with the result turned into a word so that a failure is readable.
// Further tests cover the layers around it: the syntax status set on construction, the options,
// IsValidInput while typing, IsValid and Valid for a finished text, and the error hook. Incomplete
// text passes while typing but not at the end, and a picture with a syntax error refuses the input
// it is given.
const char* Name(TPicResult r)
{
    switch (r) {
    case prComplete: return "prComplete";
    case prIncomplete: return "prIncomplete";
    case prEmpty: return "prEmpty";
    case prError: return "prError";
    case prSyntax: return "prSyntax";
    case prAmbiguous: return "prAmbiguous";
    case prIncompNoFill: return "prIncompNoFill";
    }
    return "?";
}

// One row is one call: autoFill goes to the constructor and to Picture alike. For prError the
// expected text is the input unchanged, so a refused input must not come back half filled or half
// upper-cased.
struct Case {
    const char* picture;
    const char* input;
    bool autoFill;
    TPicResult result;
    const char* text;  // the input after Picture
};

// Day and month take one or two digits, the year exactly four. After "12" only the separator can
// follow, so filling gives "12/"; after "1" a second digit is still possible and nothing is added.
const char* const date = "{#[#]}/{#[#]}/{####}";
// Both digits are required here, unlike in date, so "1/" is an error rather than a short number.
const char* const season = "{##}/{##}";
// Six optional parts in a row, not alternatives: several may be present, but only in this order.
// "1X2" therefore passes, while "21" fails because the part for 1 lies before the one for 2 and is
// not tried again.
const char* const sign = "[1][X][2][x][3][-]";

// The expected results hold for the autoFill value of their own row: "12" against date becomes
// "12/" with it and stays "12" without. A blank typed for the separator is replaced by "/", so "12
// 34" against season comes back as "12/34".
const std::vector<Case> programPictures = {
    // contest number
    {"{##}", "", true, prEmpty, ""},
    {"{##}", "1", true, prIncomplete, "1"},
    {"{##}", "12", true, prComplete, "12"},
    {"{##}", "123", true, prError, "123"},
    {"{##}", "1a", true, prError, "1a"},
    {"{##}", " 1", true, prError, " 1"},
    // contest date
    {date, "", true, prEmpty, ""},
    {date, "1", true, prIncomplete, "1"},  // a second digit may follow: nothing added
    {date, "12", true, prIncomplete, "12/"},
    {date, "12", false, prIncomplete, "12"},
    {date, "1/", true, prIncomplete, "1/"},
    {date, "1 ", true, prIncomplete, "1/"},  // a blank stands for the separator
    {date, "12/3", true, prIncomplete, "12/3"},
    {date, "12/34", true, prIncomplete, "12/34/"},
    {date, "12/3/", true, prIncomplete, "12/3/"},
    {date, "12/3 ", true, prIncomplete, "12/3/"},
    {date, "12/3/199", true, prIncomplete, "12/3/199"},
    {date, "12/3/1999", true, prComplete, "12/3/1999"},
    {date, "1/2/2024", true, prComplete, "1/2/2024"},
    {date, "01/02/2024", false, prComplete, "01/02/2024"},
    {date, "12/3/19999", true, prError, "12/3/19999"},
    {date, "123", true, prError, "123"},
    {date, "12-", true, prError, "12-"},
    {date, "/", true, prError, "/"},
    {date, "a", true, prError, "a"},
    {date, "12//", true, prError, "12//"},
    // season
    {season, "1", true, prIncomplete, "1"},
    {season, "12", true, prIncomplete, "12/"},
    {season, "12/", true, prIncomplete, "12/"},
    {season, "12/3", true, prIncomplete, "12/3"},
    {season, "12/34", true, prComplete, "12/34"},
    {season, "12 34", true, prComplete, "12/34"},
    {season, "12/345", true, prError, "12/345"},
    {season, "1/", true, prError, "1/"},
    // one sign of a result column
    {sign, "", false, prEmpty, ""},
    {sign, "1", false, prComplete, "1"},
    {sign, "X", false, prComplete, "X"},
    {sign, "x", false, prComplete, "X"},  // literals match in either case and take the picture's
    {sign, "2", false, prComplete, "2"},
    {sign, "3", false, prComplete, "3"},
    {sign, "-", false, prComplete, "-"},
    {sign, "0", false, prError, "0"},
    {sign, "A", false, prError, "A"},
    {sign, "1X2", false, prComplete, "1X2"},
    {sign, "21", false, prError, "21"},
    // the other pictures of the program
    {"{#[#]}", "7", true, prComplete, "7"},
    {"{#[#]}", "75", true, prComplete, "75"},
    {"{#[#]}", "755", true, prError, "755"},
    {"[0][1][2][3][4]", "04", false, prComplete, "04"},
    {"[0][1][2][3][4]", "40", false, prError, "40"},
};

// Filling adds literals until a choice or an input character is needed. In "#*3-#" with "1-", one
// of the three dashes is typed, two are added, and the last digit is still wanted: "1---",
// prIncomplete. Alternatives are weighed by how well they fit: "{12,1}" with "1" takes the second,
// which is complete, over the first, which is only begun. Between complete ones the earlier wins,
// so "#,##" takes one digit of "12" and the other is left over as an error.
const std::vector<Case> grammar = {
    {"###", "12", true, prIncomplete, "12"},
    {"???", "abc", true, prComplete, "abc"},
    {"???", "ab1", true, prError, "ab1"},
    {"&&&", "abc", true, prComplete, "ABC"},
    {"&", "1", true, prError, "1"},
    {"!!!", "a1%", true, prComplete, "A1%"},
    {"@@", "a%", true, prComplete, "a%"},
    {"AB", "ab", true, prComplete, "AB"},
    // escape
    {";#", "#", true, prComplete, "#"},
    {";#", "1", true, prError, "1"},
    {";;;*", ";*", true, prComplete, ";*"},
    // counted and open repetition
    {"*3#", "12", true, prIncomplete, "12"},
    {"*3#", "123", true, prComplete, "123"},
    {"*3#", "1234", true, prError, "1234"},
    {"*#", "1", true, prComplete, "1"},
    {"*#", "12345", true, prComplete, "12345"},
    {"*#", "12a", true, prError, "12a"},
    {"*#.", "12", true, prIncomplete, "12"},  // more digits may come: no "." added
    {"*#.", "12.", true, prComplete, "12."},
    {"*2{#-}", "1", true, prIncomplete, "1-"},
    {"*2{#-}", "1-2", true, prComplete, "1-2-"},
    {"#*3-#", "1", true, prIncomplete, "1---"},
    {"#*3-#", "1-", true, prIncomplete, "1---"},
    {"#*3-#", "1---5", true, prComplete, "1---5"},
    {"*{&#}", "a1b", true, prIncomplete, "A1B"},
    {"*{&#}", "a1b2", true, prComplete, "A1B2"},
    // the literals that must follow are all added, across groups
    {"{#-}-#", "1", true, prIncomplete, "1--"},
    {"#{-}", "1", true, prIncomplete, "1"},  // a group is not a literal
    // optional parts and their greediness
    {"#[#]", "1", true, prComplete, "1"},
    {"[#]#", "1", true, prIncomplete, "1"},  // the optional digit takes it: no going back
    {"[#]#", "12", true, prComplete, "12"},
    {"[ab]c", "a", true, prComplete, "abc"},  // once begun, the part and what follows are required
    {"[ab]c", "c", true, prComplete, "c"},
    {"[ab]c", "abc", true, prComplete, "abc"},
    {"[ab]c", "ac", true, prError, "ac"},
    {"#[-#]", "1-", true, prIncomplete, "1-"},
    {"#[-#]", "1-2", true, prComplete, "1-2"},
    // alternatives
    {"{A,B}", "b", true, prComplete, "B"},
    {"{A,B}", "c", true, prError, "c"},
    {"##,???", "12", true, prComplete, "12"},
    {"##,???", "abc", true, prComplete, "abc"},
    {"##,???", "ab", true, prIncomplete, "ab"},
    {"#,##", "12", true, prError, "12"},  // the first alternative that fits is taken
    {"{AB,AC}", "a", true, prIncomplete, "A"},  // B or C: nothing added
    {"{AB-,AC-}", "ac", true, prComplete, "AC-"},
    {"{AB/,AB-}", "ab", true, prIncomplete, "AB"},
    {"{AB/x,AB/y}", "ab", true, prIncomplete, "AB/"},  // what both need is added
    {"{12,1}", "1", true, prComplete, "1"},
    {"{ab,}x", "a", true, prComplete, "abx"},  // a begun alternative beats one that stops sooner
    {"{ab,}x", "a", false, prIncomplete, "a"},
    {"{ab,}x", "x", true, prComplete, "x"},
    {"{ab,}x", "abx", true, prComplete, "abx"},
    // letters of the code page
    {"&&", "\x82\x85", true, prComplete, "\x90\x85"},  // é upper-cased, à has no capital
    {"?", "\x9C", true, prError, "\x9C"},             // the pound sign is no letter
};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        TPXPictureValidator v(c.picture, c.autoFill);
        // Picture changes its argument in place, so it works on a copy and the table's input stays
        // available for the message.
        std::string s = c.input;
        TPicResult r = v.Picture(s, c.autoFill);
        EXPECT_STREQ(Name(r), Name(c.result)) << "picture \"" << c.picture << "\" input \"" << c.input << "\"";
        EXPECT_EQ(s, c.text) << "picture \"" << c.picture << "\" input \"" << c.input << "\"";
    }
}

}  // namespace

TEST(PictureValidator, ProgramPictures)
{
    Check(programPictures);
}

TEST(PictureValidator, Grammar)
{
    Check(grammar);
}

TEST(PictureValidator, SyntaxErrors)
{
    // Besides unclosed and crossed brackets, the list has an escape with nothing after it and
    // repetitions with nothing to repeat, whether the picture, a group or an alternative ends
    // there.
    for (const char* bad : {"", "{#", "#]", "{#]", "[#}", "[{#]}", "#;", "*", "*3", "{*}", "#*,#", "*[#", "}"}) {
        TPXPictureValidator v(bad, true);
        EXPECT_EQ(v.Status, vsSyntax) << bad;
        EXPECT_FALSE(v.SyntaxCheck()) << bad;
        // The input "1" would fit several of these pictures up to the fault, yet the syntax error
        // must take precedence.
        std::string s = "1";
        EXPECT_EQ(v.Picture(s, true), prSyntax) << bad;
        EXPECT_FALSE(v.IsValid("1")) << bad;
    }
    // Empty groups, empty options and empty alternatives are legal, and an escaped comma is a
    // literal that separates nothing.
    for (const char* good : {date, season, sign, "{}", "[]", "{,}", "*{[#]}", ";,", "*12#"}) {
        TPXPictureValidator v(good, true);
        EXPECT_EQ(v.Status, vsOk) << good;
        EXPECT_TRUE(v.SyntaxCheck()) << good;
    }
}

TEST(PictureValidator, RepetitionOfWhatTakesNothingEnds)
{
    // The repeated group can match without taking a character, so the loop has to stop after such
    // a round or it would never end. With "12x" two rounds take the digits, the next takes none,
    // and x matches.
    TPXPictureValidator v("*{[#]}x", true);
    std::string s = "12x";
    EXPECT_EQ(v.Picture(s, true), prComplete);
    s = "x";
    EXPECT_EQ(v.Picture(s, true), prComplete);
}

TEST(PictureValidator, OptionsFromTheConstructor)
{
    TPXPictureValidator fill(date, true);
    // voOnAppend is expected with either flag; the flag decides voFill alone.
    EXPECT_EQ(fill.Options, voOnAppend | voFill);
    TPXPictureValidator noFill(sign, false);
    EXPECT_EQ(noFill.Options, voOnAppend);
}

TEST(PictureValidator, IsValidInputFillsUnlessSuppressed)
{
    TPXPictureValidator v(date, true);
    std::string s = "12";
    EXPECT_TRUE(v.IsValidInput(s, false));
    EXPECT_EQ(s, "12/");
    // The previous call left "12/" in s, so the text is set again before each check.
    s = "12";
    EXPECT_TRUE(v.IsValidInput(s, true));  // after a deletion the "/" is not put back
    EXPECT_EQ(s, "12");
    s = "12-";
    EXPECT_FALSE(v.IsValidInput(s, false));

    TPXPictureValidator noFill(season, false);
    s = "12";
    // Filling is not suppressed by the call here, so it is the constructor's false that keeps "12"
    // as it is.
    EXPECT_TRUE(noFill.IsValidInput(s, false));
    EXPECT_EQ(s, "12");
}

TEST(PictureValidator, TypingADateKeyByKey)
{
    // As an input line does: append the key, keep the text when it is valid input.
    TPXPictureValidator v(date, true);
    std::string field;
    for (char key : std::string("1203x2024")) {
        // The key is tried on a copy, so a refused one leaves field untouched. No separator is
        // typed: "2" yields "12/", "3" yields "12/03/", the x is dropped, and the year completes
        // the date.
        std::string s = field + key;
        if (v.IsValidInput(s, false)) field = s;
    }
    EXPECT_EQ(field, "12/03/2024");
    EXPECT_TRUE(v.IsValid(field));
}

TEST(PictureValidator, IsValidAcceptsCompleteAndEmpty)
{
    TPXPictureValidator v(date, true);
    EXPECT_TRUE(v.IsValid("12/3/1999"));
    EXPECT_TRUE(v.IsValid(""));
    EXPECT_TRUE(v.IsValid("1/2/2024"));
    EXPECT_FALSE(v.IsValid("12/3"));
    EXPECT_FALSE(v.IsValid("12"));  // IsValid never fills
    EXPECT_FALSE(v.IsValid("12/3/19999"));
    TPXPictureValidator optional("#[#]", false);
    // A complete text is valid even where another optional digit could follow.
    EXPECT_TRUE(optional.IsValid("1"));
}

TEST(PictureValidator, ErrorShowsThePicture)
{
    std::vector<std::string> shown;
    // The hook is global and captures a local by reference, so it is cleared before the assertion
    // below, which may leave the test early.
    ValidatorErrorHook = [&](const std::string& m) { shown.push_back(m); };
    TPXPictureValidator v(season, true);
    EXPECT_FALSE(v.Valid("12/3"));
    EXPECT_TRUE(v.Valid("12/34"));
    ValidatorErrorHook = nullptr;
    // Just the failing Valid call reports. The assertion also guards the access to shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "L'input non è conforme al formato: {##}/{##}"_cp);
}

TEST(PictureValidator, ChangedPictureIsReparsed)
{
    TPXPictureValidator v("{##}", false);
    // Pic is assigned directly, with no call to announce it, so the validator has to notice the
    // change at the next use. Under the old picture both answers would be the reverse.
    v.Pic = "{###}";
    EXPECT_FALSE(v.IsValid("12"));
    EXPECT_TRUE(v.IsValid("123"));
}

TEST(PictureValidator, AbsurdNestingIsASyntaxError)
{
    // The brackets balance, so depth alone makes this picture fail. A parser that recursed for
    // each level without a limit could exhaust the stack. Chained stars nest in the same way,
    // while 50 levels must still be accepted.
    TPXPictureValidator deep(std::string(100000, '{') + "#" + std::string(100000, '}'), true);
    EXPECT_EQ(deep.Status, vsSyntax);
    TPXPictureValidator stars(std::string(100000, '*') + "#", true);
    EXPECT_EQ(stars.Status, vsSyntax);
    TPXPictureValidator fine(std::string(50, '{') + "#" + std::string(50, '}'), true);
    EXPECT_EQ(fine.Status, vsOk);
}
