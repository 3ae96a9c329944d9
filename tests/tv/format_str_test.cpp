// FormatStr: its fields, widths and alignment, and what it does with missing parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/codepage.h"
#include "tv/format_str.h"

TEST(FormatStr, Fields)
{
    // The cases share this list. Fields take parameters in order from index 0, so "%3#%d%d%d"
    // starts at -42, goes on to 255 and finds nothing for the third field: "-42255".
    const std::vector<TFormatParam> p = {std::string("NOME.SCH"), 1234, 'p', -42, 255};
    struct {
        const char* format;
        const char* result;
    } cases[] = {
        {"", ""},
        {"testo senza campi", "testo senza campi"},
        {"%s", "NOME.SCH"},
        {"[%12s]", "[    NOME.SCH]"},
        {"[%-12s]", "[NOME.SCH    ]"},
        {"[%3s]", "[NOME.SCH]"},  // a width never cuts
        {"%s %d %c", "NOME.SCH 1234 p"},
        {"%s [%6d]", "NOME.SCH [  1234]"},
        {"%s [%-6d]", "NOME.SCH [1234  ]"},
        {"%s [%06d]", "NOME.SCH [001234]"},
        {"%s %d %c %05d", "NOME.SCH 1234 p -0042"},
        {"%s %d %c %d %x", "NOME.SCH 1234 p -42 FF"},
        {"%s %d %c %d %4x", "NOME.SCH 1234 p -42   FF"},
        {"%s %d %c %d %04x", "NOME.SCH 1234 p -42 00FF"},
        {"%s %d %c %x", "NOME.SCH 1234 p FFFFFFD6"},
        {"%s %d %3c|", "NOME.SCH 1234   p|"},
        {"100%%", "100%"},
        {"%%d %s", "%d NOME.SCH"},
        {"%1#%d %0#%s", "1234 NOME.SCH"},  // %n# picks the parameter the next field takes
        {"%3#%d%d%d", "-42255"},
        {"%s%q", "NOME.SCH%q"},  // an unknown field stands as written
        {"fine %", "fine %"},
        {"fine %-1", "fine %-1"},
        {"%-06d|", "      |"},  // a text as a number gives nothing; left-justified pads with blanks
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStr(c.format, p), c.result) << c.format;
}

TEST(FormatStr, TheColumnFileInformationLine)
{
    // The letter of %c joins the plain "m" after it to make "am". The name fills 12 columns, so
    // "ARCHIVIO" is followed by four blanks of padding and the blank of the format.
    EXPECT_EQ(FormatStr(" %-12s %-9s %2d/%3s/%4d   %2d:%02d%cm", {"ARCHIVIO", "Directory", 7, "Gen", 1996, 9, 5, 'a'}),
              " ARCHIVIO     Directory  7/Gen/1996    9:05am");
    EXPECT_EQ(FormatStr("%-12s %-9dun. %2d/%3s/%4d %2d:%02d%cm", {"SISTEMA.COL", 1594323, 31, "Dic", 2001, 12, 0, 'p'}),
              "SISTEMA.COL  1594323  un. 31/Dic/2001 12:00pm");
}

TEST(FormatStr, MissingParametersGiveEmptyFields)
{
    EXPECT_EQ(FormatStr("%s e %d"), " e ");
    EXPECT_EQ(FormatStr("[%4d][%-3s]", {}), "[    ][   ]");
    // The two blanks of the format remain although their fields are empty. A jump past the end of
    // the list, as in %9#, also gives an empty field.
    EXPECT_EQ(FormatStr("%d %d %d", {1}), "1  ");
    EXPECT_EQ(FormatStr("%9#%s", {"a"}), "");
}

TEST(FormatStr, ParameterKindsMeetEveryField)
{
    // A number under %c is a character code, and a character under %d gives its code: 65 is A, or
    // 41 in hexadecimal. A text gives its first character to %c and nothing to %d or %x.
    EXPECT_EQ(FormatStr("%s|%d|%c|%x", {65, 65, 65, 65}), "65|65|A|41");
    EXPECT_EQ(FormatStr("%s|%d|%c|%x", {'A', 'A', 'A', 'A'}), "A|65|A|41");
    EXPECT_EQ(FormatStr("%s|%d|%c|%x", {"AB", "AB", "AB", "AB"}), "AB||A|");
    EXPECT_EQ(FormatStr("%c", {""}), "");
    // This value does not fit a signed 32-bit number, so it must keep its unsigned kind to avoid
    // printing as negative.
    EXPECT_EQ(FormatStr("%d", {uint32_t(4000000000u)}), "4000000000");
    EXPECT_EQ(FormatStr("%x", {uint32_t(4000000000u)}), "EE6B2800");
}

TEST(FormatStr, CodePageTextsAndTheLengthLimit)
{
    EXPECT_EQ(FormatStr("%s è %d"_cp, {"Sì"_cp, 3}), "Sì è 3"_cp);
    EXPECT_EQ(FormatStr("%255s", {"x"}).size(), 255u);
    EXPECT_EQ(FormatStr("%999s", {"x"}).size(), 255u);  // the width stops at 255
    // The limit holds for the whole result too: 400 characters are cut to 255.
    EXPECT_EQ(FormatStr("%s%s", {std::string(200, 'a'), std::string(200, 'b')}).size(), 255u);
    std::string result = "vecchio";
    std::vector<TFormatParam> p = {12};
    // This form replaces the old contents of the string instead of adding to them.
    FormatStr(result, "N. %d", p);
    EXPECT_EQ(result, "N. 12");
}
