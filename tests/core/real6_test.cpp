// The 6-byte real: the bytes of known values, the text conversion's rounding and the display.
#include <gtest/gtest.h>

#include "core/real6.h"

namespace {

TEST(Real6, KnownValuesHaveTheFileBytes)
{
    struct Case {
        double value;
        Real6 bytes;
    };
    const Case cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0}},
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {2.5, {0x82, 0, 0, 0, 0, 0x20}},
        {0.5, {0x80, 0, 0, 0, 0, 0}},
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleToReal6(c.value), c.bytes) << c.value;
        EXPECT_EQ(Real6ToDouble(c.bytes), c.value) << c.value;
    }
}

TEST(Real6, TextsRoundToTheNearestRealFromTheExactDecimal)
{
    // 0.1 needs more bits than the 39 of the mantissa: the nearest Real6 of the exact tenth, which a
    // round trip through the double (0.1000000000000000055...) must give as well
    const std::optional<Real6> tenth = Real6FromText("0.1");
    ASSERT_TRUE(tenth);
    EXPECT_EQ(*tenth, (Real6{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
    EXPECT_EQ(Real6FromText("2.5"), DoubleToReal6(2.5));
    EXPECT_EQ(Real6FromText(" 12.75"), DoubleToReal6(12.75));
    EXPECT_EQ(Real6FromText("-0.5"), DoubleToReal6(-0.5));
    EXPECT_EQ(Real6FromText(".5"), DoubleToReal6(0.5));
    EXPECT_EQ(Real6FromText("1E2"), DoubleToReal6(100.0));
    EXPECT_EQ(Real6FromText("0"), Real6{});
    for (const char* bad : {"", " ", "abc", "1.2.3", "1,5", "2x", "E2", "."}) EXPECT_FALSE(Real6FromText(bad)) << bad;
}

TEST(Real6, ATieBetweenTwoRealsGoesToTheEvenMantissa)
{
    // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39: it rounds to 1; 1 + 3 x 2^-40 goes up to 1 + 2^-38
    EXPECT_EQ(DoubleToReal6(1.0 + 0x1p-40), DoubleToReal6(1.0));
    EXPECT_EQ(DoubleToReal6(1.0 + 3 * 0x1p-40), DoubleToReal6(1.0 + 0x1p-38));
}

TEST(Real6, FormatsWithDecimalsRoundedHalfAwayFromZero)
{
    EXPECT_EQ(FormatReal6(*DoubleToReal6(2.5), 5, 2), " 2.50");
    EXPECT_EQ(FormatReal6(*DoubleToReal6(0.125), 5, 2), " 0.13");
    EXPECT_EQ(FormatReal6(Real6{}, 5, 2), " 0.00");
    EXPECT_EQ(FormatReal6(*Real6FromText("123.456"), 5, 2), "123.46");
}

}  // namespace
