// Text formatting with the framework's "%" fields, as the message boxes and information lines use it.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One parameter of a format: a number, a text or a single character.
// The platform's callers pass a record of longints and string pointers; here each field of that
// record becomes one TFormatParam, in the record's order: FormatStr(fmt, {name, count, 'p'}).
class TFormatParam {
public:
    TFormatParam(char c) : value_(c) {}
    TFormatParam(std::string s) : value_(std::move(s)) {}
    TFormatParam(std::string_view s) : value_(std::string(s)) {}
    TFormatParam(const char* s) : value_(std::string(s ? s : "")) {}
    template <std::integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    TFormatParam(T n) : value_(static_cast<int64_t>(n))
    {
    }

    bool IsNumber() const { return std::holds_alternative<int64_t>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsChar() const { return std::holds_alternative<char>(value_); }
    int64_t Number() const { return std::get<int64_t>(value_); }
    const std::string& Text() const { return std::get<std::string>(value_); }
    char Char() const { return std::get<char>(value_); }

private:
    std::variant<int64_t, std::string, char> value_;
};

// Fields have the form %[-][nnn]X:
//   "-"   left-justifies the field in its width (otherwise it is right-justified, padded on the left);
//   nnn   the least width (0..255); a leading 0 pads a right-justified field with zeros instead of
//         blanks, after the sign of a negative number;
//   X     s  the text of the next parameter (a number gives its decimal digits, a character itself);
//         d  the next parameter in decimal (a character gives its code; a text gives nothing);
//         c  the next parameter as one character (a number gives its low byte; a text its first);
//         x  the next parameter in upper-case hexadecimal (a negative number as 32 bits);
//         #  no output: the next field takes parameter nnn (counted from 0).
// "%%" gives "%". A field whose parameter is missing is empty (still padded to its width); an
// unknown field letter is copied as it stands. The result is cut to 255 characters, the length of
// the platform's strings.
std::string FormatStr(std::string_view format, std::span<const TFormatParam> params);
std::string FormatStr(std::string_view format, std::initializer_list<TFormatParam> params);
std::string FormatStr(std::string_view format);
// The platform's form, writing into Result.
void FormatStr(std::string& result, std::string_view format, std::span<const TFormatParam> params);
