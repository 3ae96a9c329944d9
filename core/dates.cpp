// Parsing, month lengths, validity and day numbers of dates.
#include "core/dates.h"

namespace {

// A decimal number in text, leading blanks allowed; false for anything else or above limit.
bool ParseDecimal(std::string_view text, unsigned limit, unsigned& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return false;
    unsigned v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + unsigned(c - '0');
        // Checking after each digit keeps v within limit before the next multiplication, so a long
        // digit string cannot overflow. On failure value is left untouched.
        if (v > limit)
            return false;
    }
    value = v;
    return true;
}

}  // namespace

// The year text stops after four characters, so "1/2/19995" gives 1999. A missing slash leaves the
// later parts empty, and an empty part fails in ParseDecimal.
bool ParseDate(std::string_view s, uint8_t& day, uint8_t& month, uint16_t& year)
{
    const size_t firstSlash = s.find('/');
    const size_t secondSlash = firstSlash == std::string_view::npos ? firstSlash : s.find('/', firstSlash + 1);

    std::string_view dayText = s.substr(0, firstSlash);
    std::string_view monthText;
    std::string_view yearText;
    if (firstSlash != std::string_view::npos) {
        monthText = s.substr(firstSlash + 1, secondSlash == std::string_view::npos
                                                  ? std::string_view::npos
                                                  : secondSlash - firstSlash - 1);
        if (secondSlash != std::string_view::npos)
            yearText = s.substr(secondSlash + 1, 4);
    }

    unsigned d = 0, m = 0, y = 0;
    // All three parts are parsed before the results are combined, so one bad part does not stop
    // the others from being stored: "5/x/1990" gives 5, 0, 1990 and false.
    const bool dayOk = ParseDecimal(dayText, 255, d);
    const bool monthOk = ParseDecimal(monthText, 255, m);
    const bool yearOk = ParseDecimal(yearText, 65535, y);
    day = dayOk ? uint8_t(d) : 0;
    month = monthOk ? uint8_t(m) : 0;
    year = yearOk ? uint16_t(y) : 0;
    return dayOk && monthOk && yearOk;
}

int DaysInMonth(int month, int year)
{
    year = ExpandTwoDigitYear(year);
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

bool IsValidDate(int day, int month, int year)
{
    // Expanding here lets the range test see a full year; DaysInMonth expands again, which leaves
    // a full year unchanged.
    year = ExpandTwoDigitYear(year);
    return day >= 1 && year >= FirstValidYear && year <= LastValidYear && month >= 1 && month <= 12 &&
           day <= DaysInMonth(month, year);
}

uint16_t DateToDayNumber(int day, int month, int year)
{
    year = ExpandTwoDigitYear(year);
    if (!IsValidDate(day, month, year))
        return InvalidDayNumber;
    // January and February 1900 are answered directly, so y below never goes negative. 1 February
    // gives 31.
    if (year == 1900 && month == 1)
        return uint16_t(day - 1);
    if (year == 1900 && month == 2)
        return uint16_t(day + 30);
    // Counted from 1 March, so that the leap day ends the counting year; every fourth year is a
    // leap year, which holds from 1 March 1900 to 2078.
    int m = month - 3;
    int y = year;
    if (month <= 2) {
        m = month + 9;
        y = year - 1;
    }
    y -= 1900;
    // 1461 is the days of four years, and (153 * m + 2) / 5 the days from 1 March to the start of
    // month m: April, m = 1, gives 31. Adding 58 makes 1 March 1900 day 59. For 31 December 2078
    // the sum is 65014 + 275 + 31 + 58 = 65378, which still fits 16 bits.
    return uint16_t((int32_t(y) * 1461) / 4 + (153 * m + 2) / 5 + day + 58);
}
