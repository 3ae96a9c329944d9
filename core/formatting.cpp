// Thousands dots, padding and sorted insertion for the texts the program shows and prints.
#include "core/formatting.h"

std::string FormatThousands(int64_t n)
{
    // Work on the magnitude so that the sign never takes a digit's place in a group.
    const bool negative = n < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    std::string text;
    text.reserve(size_t(count) + size_t(count) / 3 + 1);
    if (negative)
        text.push_back('-');
    for (int i = count - 1; i >= 0; --i) {
        text.push_back(digits[i]);
        if (i > 0 && i % 3 == 0)
            text.push_back('.');
    }
    return text;
}

std::string PadRight(std::string_view s, size_t width)
{
    std::string text(s);
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string RightAligned(int64_t n, size_t width)
{
    std::string text = std::to_string(n);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

void InsertSortedChar(std::string& s, char c)
{
    if (s.find(c) != std::string::npos)
        return;
    const auto code = static_cast<unsigned char>(c);
    for (size_t i = 0; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) > code) {
            s.insert(s.begin() + std::ptrdiff_t(i), c);
            return;
        }
    }
    s.push_back(c);
}
