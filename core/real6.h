// The 6-byte real of the program's files: byte 0 the exponent of two biased by 129 (0 for the value
// 0), bytes 1..5 the mantissa below its leading 1 bit, least significant byte first, the top bit of
// byte 5 the sign. Kept as its bytes, so that a value read from a file is written back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Real6 = std::array<uint8_t, 6>;

// The exact value (every Real6 fits a double).
double Real6ToDouble(const Real6& r);
// The nearest Real6 (ties to the even mantissa); 0 below the smallest value, nullopt beyond the largest.
std::optional<Real6> DoubleToReal6(double value);
// A decimal text ("2", "2.5", " 12.75", "-0.5", ".5", "1E2"): nullopt when it is not a number. The
// value is rounded to the nearest Real6 from the exact decimal, not through a double.
std::optional<Real6> Real6FromText(std::string_view text);
// The decimal form with the given decimals, rounded half away from zero, right-aligned in width.
std::string FormatReal6(const Real6& r, int width, int decimals);
