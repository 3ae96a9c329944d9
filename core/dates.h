// The date rules of the program: dates typed as day/month/year, comparisons, leap years, month
// lengths, the valid range 1 January 1900 .. 31 December 2078, and serial day numbers.
#pragma once

#include <cstdint>
#include <string_view>

// The pivot for two-digit years: y below 100 means 2000 + y when 1900 + y lies below it, else
// 1900 + y. With 1900 a two-digit year always means 19xx.
constexpr int DatePivotYear = 1900;
constexpr int FirstValidYear = 1900;
constexpr int LastValidYear = 2078;
// The day number of a date that IsValidDate refuses.
constexpr uint16_t InvalidDayNumber = 65535;

constexpr int ExpandTwoDigitYear(int year)
{
    if (year < 100)
        return 1900 + year < DatePivotYear ? 2000 + year : 1900 + year;
    return year;
}

// Day is the number before the first "/", Month the one between the first and the second, Year
// the one in the (at most) four characters after the second, all decimal. A part that is not a
// number that fits its field becomes 0 and the result is false; no value is checked (callers
// validate).
bool ParseDate(std::string_view s, uint8_t& day, uint8_t& month, uint16_t& year);

// Whether date 1 lies before date 2 (years compared unsigned, then months, then days).
constexpr bool DateLess(uint8_t d1, uint8_t m1, uint16_t y1, uint8_t d2, uint8_t m2, uint16_t y2)
{
    if (y1 != y2)
        return y1 < y2;
    if (m1 != m2)
        return m1 < m2;
    return d1 < d2;
}

// Date 1 is the same day as date 2 or later.
constexpr bool DateNotLess(uint8_t d1, uint8_t m1, uint16_t y1, uint8_t d2, uint8_t m2, uint16_t y2)
{
    return !DateLess(d1, m1, y1, d2, m2, y2);
}

// Divisible by 4 and not by 4000, and either not by 100 or by 400: 1900 and 2100 are not leap
// years, 2000 is, 4000 is not.
constexpr bool IsLeapYear(int year)
{
    if (year % 4 != 0 || year % 4000 == 0)
        return false;
    if (year % 100 != 0)
        return true;
    return year % 400 == 0;
}

// 28..31 after the two-digit year rule; 0 for a month outside 1..12.
int DaysInMonth(int month, int year);

bool IsValidDate(int day, int month, int year);

// 1 January 1900 is 0, 31 December 2078 is 65378; InvalidDayNumber for a date IsValidDate refuses.
uint16_t DateToDayNumber(int day, int month, int year);
