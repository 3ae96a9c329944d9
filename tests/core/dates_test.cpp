// Typed dates, month lengths, validity and day numbers.
#include "core/dates.h"

#include <gtest/gtest.h>

// Checks typed-date parsing, date ordering, the calendar rules and the conversion of a date to a
// 16-bit day number. The helpers take day, month and year in that order, and their results must
// fit together: the leap-year rule decides February, the month lengths bound the valid days, and
// valid dates are numbered from 1/1/1900. Parsing stands apart: it returns a year such as 98 as
// typed, and the other helpers read it as 1998.
TEST(ParseDate, DayMonthYearBetweenSlashes)
{
    struct Case {
        const char* text;
        uint8_t day, month;
        uint16_t year;
        bool ok;
    };
    // Fields are read independently, so a bad one gives 0 without stopping the rest: "a/b/1999"
    // still yields 1999. 300 does not fit the uint8_t day and gives 0, and a fifth year digit is
    // dropped, so 19985 reads as 1998.
    for (const Case& c : {Case{"7/3/1998", 7, 3, 1998, true}, Case{"07/03/98", 7, 3, 98, true},
                          Case{"31/12/2078", 31, 12, 2078, true}, Case{"1/1/19985", 1, 1, 1998, true},
                          Case{" 1/ 2/ 3", 1, 2, 3, true}, Case{"7/3/x", 7, 3, 0, false},
                          Case{"7/3", 7, 3, 0, false}, Case{"", 0, 0, 0, false}, Case{"a/b/1999", 0, 0, 1999, false},
                          Case{"300/1/2000", 0, 1, 2000, false}, Case{"1/1/", 1, 1, 0, false}}) {
        SCOPED_TRACE(c.text);
        // Starting from 99, a value no case expects, shows that the outputs are written even when
        // parsing fails.
        uint8_t d = 99, m = 99;
        uint16_t y = 99;
        EXPECT_EQ(ParseDate(c.text, d, m, y), c.ok);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(y, c.year);
    }
}

TEST(Dates, Comparisons)
{
    EXPECT_TRUE(DateLess(31, 12, 1997, 1, 1, 1998));
    EXPECT_FALSE(DateLess(1, 1, 1998, 31, 12, 1997));
    EXPECT_TRUE(DateLess(1, 2, 1998, 1, 3, 1998));
    EXPECT_TRUE(DateLess(1, 3, 1998, 2, 3, 1998));
    EXPECT_FALSE(DateLess(2, 3, 1998, 2, 3, 1998));
    EXPECT_TRUE(DateNotLess(2, 3, 1998, 2, 3, 1998));
    EXPECT_TRUE(DateLess(1, 1, 2078, 1, 1, 65535));  // years compare unsigned
}

TEST(Dates, LeapYears)
{
    struct Case {
        int year;
        bool leap;
    };
    // On top of the Gregorian rules, multiples of 4000 are not leap: 2400 is, 4000 and 8000 are
    // not.
    for (const Case& c : {Case{1900, false}, Case{1996, true}, Case{1999, false}, Case{2000, true},
                          Case{2100, false}, Case{2400, true}, Case{4000, false}, Case{8000, false}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsLeapYear(c.year), c.leap);
    }
}

TEST(Dates, DaysInMonth)
{
    struct Case {
        int month, year, days;
    };
    for (const Case& c : {Case{2, 2000, 29}, Case{2, 1900, 28}, Case{2, 96, 29}, Case{2, 0, 28},
                          Case{13, 1999, 0}, Case{0, 1999, 0}, Case{1, 1999, 31}, Case{4, 1999, 30},
                          Case{12, 2078, 31}}) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days);
    }
}

TEST(Dates, ValidRangeIs1900To2078)
{
    struct Case {
        int d, m, y;
        bool valid;
    };
    for (const Case& c : {Case{29, 2, 1900, false}, Case{31, 12, 2078, true}, Case{1, 1, 2079, false},
                          Case{1, 1, 5, true}, Case{1, 1, 1900, true}, Case{31, 12, 1899, false},
                          Case{0, 1, 2000, false}, Case{29, 2, 96, true}, Case{31, 4, 2000, false},
                          Case{1, 13, 2000, false}}) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << "/" << c.y);
        EXPECT_EQ(IsValidDate(c.d, c.m, c.y), c.valid);
    }
}

TEST(Dates, DayNumbers)
{
    struct Case {
        int d, m, y;
        uint16_t number;
    };
    // 1/3/1904 is 4 x 365 + 31 + 29 = 1520, as 1900 had no 29 February. Invalid dates give 65535,
    // above the last real number 65378.
    for (const Case& c : {Case{1, 1, 1900, 0}, Case{28, 2, 1900, 58}, Case{1, 3, 1900, 59},
                          Case{1, 1, 1901, 365}, Case{1, 3, 1904, 1520}, Case{1, 1, 1970, 25567},
                          Case{1, 1, 70, 25567}, Case{31, 12, 2078, 65378}, Case{30, 2, 1999, 65535},
                          Case{1, 1, 2079, 65535}}) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << "/" << c.y);
        EXPECT_EQ(DateToDayNumber(c.d, c.m, c.y), c.number);
    }
}

TEST(Dates, DayNumbersCountEveryDayOnce)
{
    // Walking the whole valid range day by day, each number is one more than the last.
    int expected = 0;
    for (int y = 1900; y <= 2078; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(m, y); ++d)
                ASSERT_EQ(DateToDayNumber(d, m, y), expected++) << d << "/" << m << "/" << y;
    // 179 years x 365 days plus 44 leap days.
    EXPECT_EQ(expected, 65379);
}
