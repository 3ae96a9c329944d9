// Texts are code page 437 bytes everywhere in the program; the terminal and the source files speak UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

char32_t Cp437ToUnicode(uint8_t ch);
// The code page byte of a character; '?' for one the code page lacks.
uint8_t UnicodeToCp437(char32_t c);
// Decodes one character at pos; gives the bytes it took (1 for a malformed sequence, as U+FFFD).
size_t DecodeUtf8(std::string_view s, size_t pos, char32_t& c);

std::string Utf8ToCp437(std::string_view utf8);
// With controlGlyphs the bytes below 32 become the screen's glyphs; otherwise they stay control codes.
std::string Cp437ToUtf8(std::string_view cp437, bool controlGlyphs = false);

// The program's literals are written in UTF-8: "Sì"_cp is the code page 437 text.
inline std::string operator""_cp(const char* s, size_t n)
{
    return Utf8ToCp437(std::string_view(s, n));
}
