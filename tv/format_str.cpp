// The "%" fields of FormatStr.
#include "tv/format_str.h"

#include <cstddef>

namespace {

// Expands the "%" fields of a format in one pass from left to right. Plain characters are copied;
// for a field the loop reads the flags, width and letter, FieldText turns the chosen parameter
// into text, and the loop pads it. The index next carries the parameter position from field to
// field: it steps by one for each output field, and "#" sets it. The other overloads forward to
// the span version, where the whole result is cut to maxResult at the end.
constexpr size_t maxResult = 255;
constexpr int maxWidth = 255;

std::string Decimal(int64_t n)
{
    return std::to_string(n);
}

std::string Hex(int64_t n)
{
    uint64_t u = static_cast<uint64_t>(n);
    // Drops the sign extension to 64 bits, so -1 gives FFFFFFFF and not sixteen digits; numbers
    // below INT32_MIN keep all 64 bits.
    if (n < 0 && n >= INT32_MIN) u &= 0xFFFFFFFFu;
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    // The body runs at least once, so 0 gives "0". For 26 it puts "A" first and then "1" in front:
    // "1A".
    do {
        s.insert(s.begin(), digits[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    return s;
}

// The text of one field, without its padding.
std::string FieldText(char conv, const TFormatParam* p)
{
    if (!p) return {};
    switch (conv) {
    case 's':
        if (p->IsText()) return p->Text();
        if (p->IsChar()) return std::string(1, p->Char());
        return Decimal(p->Number());
    case 'd':
        if (p->IsNumber()) return Decimal(p->Number());
        // Through uint8_t a character above 127 gives 128 to 255, even where char is signed.
        if (p->IsChar()) return Decimal(static_cast<uint8_t>(p->Char()));
        return {};
    case 'x':
        if (p->IsNumber()) return Hex(p->Number());
        if (p->IsChar()) return Hex(static_cast<uint8_t>(p->Char()));
        return {};
    case 'c':
        if (p->IsChar()) return std::string(1, p->Char());
        if (p->IsNumber()) return std::string(1, static_cast<char>(p->Number() & 0xFF));
        return p->Text().empty() ? std::string() : p->Text().substr(0, 1);
    default:
        return {};
    }
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFormatParam> params)
{
    std::string out;
    size_t next = 0;
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        size_t j = i + 1;
        if (j < n && format[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        bool left = false;
        if (j < n && format[j] == '-') {
            left = true;
            ++j;
        }
        bool zeros = j < n && format[j] == '0';
        int width = 0;
        while (j < n && format[j] >= '0' && format[j] <= '9') {
            width = width * 10 + (format[j] - '0');
            // Capped at every digit, so a long run of digits cannot overflow the int.
            if (width > maxWidth) width = maxWidth;
            ++j;
        }
        if (j >= n) {  // a field cut short by the end of the format stands as written
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        if (conv == '#') {
            // With parameters "a" and "b", "%1#%s%0#%s" gives "ba".
            next = static_cast<size_t>(width);
            i = j;
            continue;
        }
        if (conv != 's' && conv != 'd' && conv != 'c' && conv != 'x') {
            out.append(format.substr(i, j - i + 1));
            i = j;
            continue;
        }
        const TFormatParam* p = next < params.size() ? &params[next] : nullptr;
        ++next;
        std::string text = FieldText(conv, p);
        size_t w = static_cast<size_t>(width);
        if (text.size() < w) {
            size_t pad = w - text.size();
            if (left) {
                text.append(pad, ' ');
            } else if (zeros) {
                // The zeros go behind the minus sign: -5 under "%04d" gives "-005".
                size_t at = (conv == 'd' && !text.empty() && text[0] == '-') ? 1 : 0;
                text.insert(at, pad, '0');
            } else {
                text.insert(0, pad, ' ');
            }
        }
        out += text;
        i = j;
    }
    if (out.size() > maxResult) out.resize(maxResult);
    return out;
}

std::string FormatStr(std::string_view format, std::initializer_list<TFormatParam> params)
{
    return FormatStr(format, std::span<const TFormatParam>(params.begin(), params.size()));
}

std::string FormatStr(std::string_view format)
{
    return FormatStr(format, std::span<const TFormatParam>());
}

void FormatStr(std::string& result, std::string_view format, std::span<const TFormatParam> params)
{
    result = FormatStr(format, params);
}
