// Small text helpers: numbers with thousands dots, padding, and the ascending value texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The decimal text of n with "." between groups of three digits from the right: 1234567 gives
// "1.234.567", 999 stays "999". The sign stands before the first group ("-1.000").
std::string FormatThousands(int64_t n);

// s with blanks appended until it is at least width characters long; never shortened.
std::string PadRight(std::string_view s, size_t width);

// The decimal text of n with blanks put before it until it is at least width characters long.
std::string RightAligned(int64_t n, size_t width);

// Adds c to the ascending text s (compared by character codes) unless s already holds it.
void InsertSortedChar(std::string& s, char c);
