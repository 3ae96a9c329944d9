// The two-digit years of the archives (the season bytes of Totocalcio, Totip and Totogol) and of the
// season texts ("98/99") read through one century window: 48..99 are 1948..1999, 00..47 are
// 2000..2047. The records keep their bytes; everything that orders, checks or shows a season goes
// through the four-digit year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int CenturyWindowFirstYear = 1948;
constexpr int CenturyWindowLastYear = 2047;

// The four-digit year of a two-digit one (0..99); a byte above 99, which no program writes, is
// taken as 1900 plus it, past the window.
constexpr int YearOfTwoDigits(int twoDigits)
{
    if (twoDigits >= 100) return 1900 + twoDigits;
    return twoDigits >= CenturyWindowFirstYear % 100 ? 1900 + twoDigits : 2000 + twoDigits;
}

// The two digits a year of the window is stored as.
constexpr uint8_t TwoDigitsOfYear(int year)
{
    return uint8_t(((year % 100) + 100) % 100);
}

constexpr bool InCenturyWindow(int year)
{
    return year >= CenturyWindowFirstYear && year <= CenturyWindowLastYear;
}

// A year as the user types it: four digits (1948..2047), or two read through the window; blanks
// around it are allowed. Nothing for any other text.
std::optional<int> YearOfText(std::string_view text);

// A season as the printed forms write it: its first year's two digits, "/" and the next year's two
// digits ("98/99", "99/00").
std::string SeasonText(int firstYear);
