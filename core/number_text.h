// The numbers that the user types into records are kept as text and converted where they are used.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A number text is valid when, after leading blanks, it holds an optional sign and decimal digits
// only: an empty text, an all-blank text or one with a trailing blank is not. Values beyond 32 bits
// are not numbers either.
std::optional<int32_t> NumberTextValue(std::string_view text);
// The value, or 0 for a text that is not a number.
int32_t NumberTextOrZero(std::string_view text);
// A real typed by the user ("2", "1.5", " 0.25", ".5", "-3", "1E2"): after leading blanks an optional
// sign, digits with at most one decimal point, an optional exponent, and nothing after them.
std::optional<double> RealTextValue(std::string_view text);
