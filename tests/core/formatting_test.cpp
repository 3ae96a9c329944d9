// Thousands dots, padding and the ascending value texts.
#include "core/formatting.h"

#include <gtest/gtest.h>

// Checks the text helpers for numbers and value lists: dots between groups of three digits,
// padding on either side, and insertion of a character in order. Padding widths are minimums, so a
// longer text comes back whole and can push a column out of line.
TEST(FormatThousands, DotsEveryThreeDigitsFromTheRight)
{
    struct Case {
        int64_t n;
        const char* text;
    };
    // The sign is not a digit: -100 gets no dot, while -1000 has four digits and becomes -1.000.
    for (const Case& k : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.000"}, Case{12345, "12.345"},
                          Case{123456, "123.456"}, Case{1234567, "1.234.567"},
                          Case{2147483647, "2.147.483.647"}, Case{4294836225LL, "4.294.836.225"},
                          Case{-100, "-100"}, Case{-1000, "-1.000"},
                          Case{-2147483648LL, "-2.147.483.648"}}) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(FormatThousands(k.n), k.text);
    }
}

TEST(PadRight, ExtendsButNeverShortens)
{
    EXPECT_EQ(PadRight("ABC", 2), "ABC");
    EXPECT_EQ(PadRight("", 3), "   ");
    EXPECT_EQ(PadRight("AB", 5), "AB   ");
    EXPECT_EQ(PadRight("ABC", 3), "ABC");
}

TEST(RightAligned, PadsOnTheLeftButNeverShortens)
{
    EXPECT_EQ(RightAligned(7, 2), " 7");
    EXPECT_EQ(RightAligned(1234, 2), "1234");
    EXPECT_EQ(RightAligned(-5, 4), "  -5");
    EXPECT_EQ(RightAligned(0, 0), "0");
}

TEST(InsertSortedChar, KeepsTheTextAscendingAndWithoutRepeats)
{
    struct Case {
        const char* before;
        char c;
        const char* after;
    };
    // Order is by character code, so digits come before letters: 9 goes between 8 and A. A
    // character already present changes nothing.
    for (const Case& k : {Case{"35", '4', "345"}, Case{"35", '6', "356"}, Case{"56", '2', "256"},
                          Case{"59", '7', "579"}, Case{"8A", '9', "89A"}, Case{"35", '5', "35"},
                          Case{"", '7', "7"}, Case{"9A", 'B', "9AB"}}) {
        SCOPED_TRACE(k.before);
        std::string s = k.before;
        InsertSortedChar(s, k.c);
        EXPECT_EQ(s, k.after);
    }
}
