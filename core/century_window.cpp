// The century window of the two-digit years.
#include "core/century_window.h"

// Turns a typed year into a four-digit one inside the century window, and a season's first year
// into its printed pair of two-digit years.
std::optional<int> YearOfText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() != 2 && text.size() != 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const int year = text.size() == 2 ? YearOfTwoDigits(value) : value;
    // Two digits land in the window by themselves, so this turns away four-digit texts such as
    // "1947" or "0048".
    if (!InCenturyWindow(year)) return std::nullopt;
    return year;
}

std::string SeasonText(int firstYear)
{
    auto two = [](int year) {
        const int d = TwoDigitsOfYear(year);
        return std::string{char('0' + d / 10), char('0' + d % 10)};
    };
    // Each year is reduced on its own, so 1999 gives "99/00" with no special case for the century.
    return two(firstYear) + "/" + two(firstYear + 1);
}
