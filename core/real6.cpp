// The 6-byte real's conversions.
#include "core/real6.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMantissaBits = 39;  // below the leading 1
// The implicit leading 1; a normalised mantissa lies from kLeading up to, but not including, 2 *
// kLeading.
constexpr uint64_t kLeading = uint64_t(1) << kMantissaBits;

Real6 Pack(bool negative, int exponent, uint64_t mantissa)
{
    // mantissa holds the leading bit at kMantissaBits
    Real6 r{};
    // An exponent byte of 0 is reserved for the value 0, so magnitudes below 2^-128 become six
    // zero bytes, and the sign is dropped with them.
    if (exponent + 129 <= 0) return r;
    r[0] = uint8_t(exponent + 129);
    // The leading 1 is implied by a nonzero exponent byte. Dropping it leaves 39 bits in five
    // bytes, which frees the top bit of byte 5 for the sign.
    const uint64_t low = mantissa & (kLeading - 1);
    for (int i = 0; i < 5; ++i) r[size_t(1 + i)] = uint8_t(low >> (8 * i));
    if (negative) r[5] |= 0x80;
    return r;
}

// num / den (both above 0) rounded to the nearest Real6, ties to even; nullopt beyond the range.
std::optional<Real6> FromRatio(bool negative, unsigned __int128 num, unsigned __int128 den)
{
    // bring num/den into [2^39, 2^40): scale by a power of two, counting the exponent
    // the callers keep num and den below 2^85, so that num x 2^39 fits
    int exponent = 0;
    // Doubling den instead of halving num keeps the ratio exact. For 2.5 = 25/10, den becomes 20
    // and the exponent 1, leaving 1.25.
    while (num >= den * 2) {
        den *= 2;
        ++exponent;
    }
    while (num < den) {
        num *= 2;
        --exponent;
    }
    // now 1 <= num/den < 2
    const unsigned __int128 scaled = num << kMantissaBits;
    uint64_t mantissa = uint64_t(scaled / den);
    const unsigned __int128 rest = scaled % den;
    // The exact remainder decides the rounding: above half goes up, and exactly half goes up only
    // from an odd mantissa.
    if (rest * 2 > den || (rest * 2 == den && (mantissa & 1))) ++mantissa;
    // Rounding up can carry to 2^40, which is 2.0; it is rewritten as 1.0 with the next exponent.
    if (mantissa == 2 * kLeading) {
        mantissa = kLeading;
        ++exponent;
    }
    // The biased exponent must fit one byte, so 126 is the largest exponent.
    if (exponent + 129 > 255) return std::nullopt;
    return Pack(negative, exponent, mantissa);
}

}  // namespace

double Real6ToDouble(const Real6& r)
{
    // Byte 0 alone decides: with a zero exponent the mantissa and sign bytes are ignored.
    if (r[0] == 0) return 0.0;
    uint64_t mantissa = 0;
    for (int i = 4; i >= 0; --i) mantissa = (mantissa << 8) | r[size_t(1 + i)];
    // Removes the sign bit, which sits where the leading 1 is put back on the next line.
    mantissa &= kLeading - 1;
    const double value = std::ldexp(double(mantissa | kLeading), int(r[0]) - 129 - kMantissaBits);
    return (r[5] & 0x80) ? -value : value;
}

std::optional<Real6> DoubleToReal6(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0.0) return Real6{};
    int exp2 = 0;
    const double frac = std::frexp(std::fabs(value), &exp2);  // frac in [0.5, 1)
    // Exact, because a double carries at most 53 significant bits.
    uint64_t bits = uint64_t(std::ldexp(frac, 53));             // 53 bits, the leading one at 52
    // 53 bits down to 40 (the leading one and 39 below it), ties to even
    constexpr int drop = 53 - (kMantissaBits + 1);
    // The 13 bits about to be dropped; half of their range is 4096.
    const uint64_t rest = bits & ((uint64_t(1) << drop) - 1);
    const uint64_t half = uint64_t(1) << (drop - 1);
    uint64_t mantissa = bits >> drop;
    if (rest > half || (rest == half && (mantissa & 1))) ++mantissa;
    // frexp returns a fraction in [0.5, 1) but Pack expects [1, 2), so the exponent is one lower:
    // 1.0 arrives as 0.5 with exp2 = 1 and gets exponent 0.
    int exponent = exp2 - 1;
    if (mantissa == 2 * kLeading) {
        mantissa = kLeading;
        ++exponent;
    }
    if (exponent + 129 > 255) return std::nullopt;
    return Pack(value < 0, exponent, mantissa);
}

std::optional<Real6> Real6FromText(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned __int128 digits = 0;
    int scale = 0;  // value = digits x 10^scale
    int count = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Once digits reaches 2^60, further digits are no longer stored, which keeps it below
            // 2^64. Those before the point still raise scale to hold the magnitude; those after it
            // are dropped.
            if (digits < (unsigned __int128)1 << 60) {
                digits = digits * 10 + unsigned(c - '0');
                if (point) --scale;
            } else if (!point) {
                ++scale;
            }
            ++count;
        } else {
            break;
        }
    }
    if (count == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        int e = 0;
        int expDigits = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++expDigits)
            if (e < 1000) e = e * 10 + (text[i] - '0');
        if (expDigits == 0) return std::nullopt;
        // "1.25E3" has digits 125 and scale -2 from the point, so the exponent makes the scale 1.
        scale += negExp ? -e : e;
    }
    if (i != text.size()) return std::nullopt;
    if (digits == 0) return Real6{};
    // These limits keep the exact path within FromRatio's bound: digits x 10^6 stays below 2^84
    // and 10^20 below 2^67.
    if (scale > 6 || scale < -20) {
        // far outside what the program's fields hold: through the double
        return DoubleToReal6((negative ? -1.0 : 1.0) * double(digits) * std::pow(10.0, scale));
    }
    unsigned __int128 num = digits;
    unsigned __int128 den = 1;
    for (int k = 0; k < scale; ++k) {
        if (num > (~(unsigned __int128)0) / 10) return std::nullopt;
        num *= 10;
    }
    for (int k = 0; k < -scale; ++k) den *= 10;
    return FromRatio(negative, num, den);
}

std::string FormatReal6(const Real6& r, int width, int decimals)
{
    const double value = Real6ToDouble(r);
    const double factor = std::pow(10.0, decimals);
    // Rounding the magnitude makes halves move away from zero on both sides: with no decimals, 2.5
    // gives 3 and -2.5 gives -3.
    const double rounded = std::floor(std::fabs(value) * factor + 0.5) / factor;
    char buf[64];
    // The sign returns only if something is left after rounding, so -0.004 with two decimals
    // prints 0.00 and not -0.00.
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value < 0 && rounded != 0 ? -rounded : rounded);
    return buf;
}
