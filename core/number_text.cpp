// Number texts.
#include "core/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

// Parses typed numbers strictly: leading blanks are skipped, and whatever follows must fit the
// grammar up to the last character. The integer parser accumulates its value digit by digit, while
// the real parser only checks the form and leaves the conversion to strtod. Failure is reported as
// nullopt, except that NumberTextOrZero turns it into 0, where a bad text and a typed 0 look
// alike.
std::optional<int32_t> NumberTextValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than INT32_MAX may pass, because "-2147483648" is still unsigned here; the
        // check after the sign refuses it when positive. Stopping early also keeps the 64-bit
        // value from overflowing on long texts.
        if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return int32_t(value);
}

int32_t NumberTextOrZero(std::string_view text)
{
    return NumberTextValue(text).value_or(0);
}

std::optional<double> RealTextValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            break;
    }
    // ".5" passes with one digit, while "." or "-" alone has none.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string number(text.substr(start));
    const double value = std::strtod(number.c_str(), nullptr);
    // "1E999" is well formed but converts to infinity.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
