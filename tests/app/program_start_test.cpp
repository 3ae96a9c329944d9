// The command-line option of the swap file, and the prices derived from a game's settings.
#include <gtest/gtest.h>

#include "app/program_start.h"
#include "core/system_state.h"

namespace {

TEST(ProgramStart, SwapFileOption)
{
    // The number after /F counts kilobytes and the result is in bytes: 4096 * 1024 = 4194304. The
    // largest accepted is 10240; 10241 gives 0 instead of being lowered to the limit, as do a
    // lower-case f and a missing or unreadable number.
    const std::pair<const char*, uint32_t> cases[] = {
        {"/F4096", 4194304}, {"/F1", 1024}, {"/F10240", 10485760}, {"/F0", 0},     {"/F10241", 0},
        {"/Fx", 0},          {"/f100", 0},  {"", 0},               {"/F12345678901", 0}, {"/F", 0},
    };
    for (const auto& [parameter, size] : cases) EXPECT_EQ(SwapFileSizeFromParameter(parameter), size) << parameter;
}

TEST(ProgramStart, PricesFromTheSettingsTexts)
{
    struct Case {
        const char* text;
        int16_t cost;
        const char* cut;
    };
    const Case costs[] = {{"800 L", 800, "800"}, {" 800", 0, " 800"}, {"abc", 0, "abc"}, {"", 0, ""}, {"1500", 1500, "1500"}};
    for (const Case& c : costs) {
        // CostFromText changes its argument, so each case works on a copy: "800 L" is left as
        // "800", while " 800" gives 0 and keeps its leading blank.
        std::string text = c.text;
        EXPECT_EQ(CostFromText(text), c.cost) << c.text;
        EXPECT_EQ(text, c.cut) << c.text;
    }
    // Prices come in fiftieths: 0.8 * 50 = 40, and 1.25 * 50 = 62.5 is expected as 62.
    const std::pair<const char*, int16_t> prices[] = {{"0.8", 40}, {"1.25", 62}, {"1.25 euro", 62}, {"x", 0}, {"0", 0}};
    for (const auto& [text, price] : prices) {
        std::string t = text;
        EXPECT_EQ(ScaledPriceFromText(t), price) << text;
    }
}

}  // namespace
